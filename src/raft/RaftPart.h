#pragma once
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class Player;

/// One square cell of the player's raft. Every cell of the template exists from the start; a
/// cell is part of the raft exactly while its scene object is active, and it never goes back.
///
/// The cell handles its own trigger contacts: a floating piece makes the raft grow by one
/// neighbour cell of the piece's kind, a floating unit takes a crew slot, a barrel explodes.
/// It keeps a fence on every edge without an active neighbour and a splash on every outer
/// corner. Neighbour lists are wired by `RaftConnector`; their order decides every tie.
class RaftPart final : public engine::Behaviour<RaftPart> {
public:
    /// The raft that owns the cell.
    Player* player = nullptr;
    /// Crew slots in slot order; a slot is occupied while its object is active.
    std::vector<engine::GameObject*> units;
    /// Slots that join `units` once, when the cell becomes a tower or a tent.
    std::vector<engine::GameObject*> extraUnits;
    /// Direct neighbours (at most four), in wiring order.
    std::vector<engine::GameObject*> neighbourRaftParts;
    engine::GameObject* leftNeighbour = nullptr;
    engine::GameObject* rightNeighbour = nullptr;
    engine::GameObject* frontNeighbour = nullptr;
    engine::GameObject* backNeighbour = nullptr;
    engine::GameObject* leftFence = nullptr;
    engine::GameObject* rightFence = nullptr;
    engine::GameObject* frontFence = nullptr;
    engine::GameObject* backFence = nullptr;
    engine::GameObject* bottomLeftParticle = nullptr;
    engine::GameObject* bottomRightParticle = nullptr;
    engine::GameObject* upLeftParticle = nullptr;
    engine::GameObject* upRightParticle = nullptr;
    /// Spots on the cell that crew members walk to.
    std::vector<engine::Transform*> unitMovementPoints;
    // Special objects, inactive until the cell is attached as that kind.
    engine::GameObject* magnet = nullptr;
    engine::GameObject* fan = nullptr;
    engine::GameObject* tower = nullptr;
    engine::GameObject* tent = nullptr;
    engine::GameObject* greenTurret = nullptr;
    engine::GameObject* redTurret = nullptr;
    engine::GameObject* blueTurret = nullptr;

    /// Contact dispatch by the touched object's tag.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;

    // Growth by one neighbour cell next to this one; `position` is the world point of the
    // contact. Nothing changes when the cell has no free neighbour.
    void CreateNewRaft(const glm::vec3& position);
    void CreateNewMagnetRaft(const glm::vec3& position);
    void CreateNewFanRaft(const glm::vec3& position);
    void CreateNewTowerRaft(const glm::vec3& position);
    void CreateNewTentRaft(const glm::vec3& position);
    void CreateNewGreenTurretRaft(const glm::vec3& position);
    void CreateNewRedTurretRaft(const glm::vec3& position);
    void CreateNewBlueTurretRaft(const glm::vec3& position);

    /// The neighbour to activate for a contact at `position`, or null: the nearest inactive
    /// neighbour, measured against the first entry's distance (see the .cpp for the exact rule).
    engine::GameObject* GetClosestNeighbour(const glm::vec3& position) const;
    /// The first inactive neighbour in list order, or null.
    engine::GameObject* FindInactiveNeighbour() const;
    /// A fence on each side without an active neighbour, then the corner splashes.
    void RefreshFences();
    /// A splash on each corner whose two fences are both up.
    void RefreshParticles();
    /// `RefreshFences` on every neighbour, active or not, in list order.
    void MakeAllNeighboursRefreshFences();
    /// The number part of a cell's name ("Raft 12" gives "12"): the text between the first
    /// and a second space. Empty when the name has no space. The view lives as long as the name.
    static std::string_view GetRaftName(const engine::GameObject& cell);

    void TurnOnMagnet();
    void TurnOnFan();
    void TurnOnTower();
    void TurnOnTent();
    /// The turret objects also register with the raft, which sorts them by colour.
    void TurnOnGreenTurret();
    void TurnOnRedTurret();
    void TurnOnBlueTurret();

    // Wiring by the assembly tools.
    void SetRN(engine::GameObject* cell) { rightNeighbour = cell; }
    void SetLN(engine::GameObject* cell) { leftNeighbour = cell; }
    void SetFN(engine::GameObject* cell) { frontNeighbour = cell; }
    void SetBN(engine::GameObject* cell) { backNeighbour = cell; }
    void AddN(engine::GameObject* cell) { neighbourRaftParts.push_back(cell); }
    void SetupMagnet(engine::GameObject* object) { magnet = object; }
    void SetupFan(engine::GameObject* object) { fan = object; }
    void SetupTower(engine::GameObject* object) { tower = object; }
    void SetupTent(engine::GameObject* object) { tent = object; }
    void SetupGreenTurret(engine::GameObject* object) { greenTurret = object; }
    void SetupRedTurret(engine::GameObject* object) { redTurret = object; }
    void SetupBlueTurret(engine::GameObject* object) { blueTurret = object; }
    void SetupBLParticle(engine::GameObject* object) { bottomLeftParticle = object; }
    void SetupBRParticle(engine::GameObject* object) { bottomRightParticle = object; }
    void SetupULParticle(engine::GameObject* object) { upLeftParticle = object; }
    void SetupURParticle(engine::GameObject* object) { upRightParticle = object; }
    engine::GameObject* GetMagnet() const { return magnet; }
    engine::GameObject* GetFan() const { return fan; }
    engine::GameObject* GetTower() const { return tower; }
    engine::GameObject* GetTent() const { return tent; }
    engine::GameObject* GetBlueTurret() const { return blueTurret; }

    // Crew.
    /// Places one unit of kind `type`: in this cell's first free slot, else in the first
    /// non-full active neighbour, else in the raft's first non-full active cell. Nothing when
    /// the raft's crew is full. Places at most one unit.
    void AddNewUnit(int type);
    void RecieveUnit(int type) { AddNewUnit(type); }
    /// Every slot of `units` occupied; a cell without slots counts as full.
    bool CheckIfRaftIsFull() const;
    /// Occupies the first free slot of this cell and counts the unit on the raft.
    void TurnOnNewUnit(int type);
    void PassOnNewUnitToNeighbours(int type);
    /// Every active neighbour full (inactive ones are ignored).
    bool CheckIfNeighboursAreFull() const;
    engine::GameObject* GetFirstActiveAndAvaiableNeighbour() const;
    engine::GameObject* GetFirstActiveNeighbour() const;
    /// The extra slots join `units`, and the raft offers four more places.
    void AddExtraUnits();
    void MakeUnitsStartFiring(const engine::Transform& target);
    void MakeUnitsStopFiring();
    /// A uniformly drawn walking spot of this cell; the cell must have one.
    engine::Transform* GetNewMovementPoint();
    /// The cell a wandering crew member moves to from here, having come from `previous`
    /// (or from nowhere): a random active neighbour other than `previous` when there is one,
    /// else the first active neighbour, else null.
    RaftPart* GetNextNeighbour(const RaftPart* previous);
    void AddExtraUnit(engine::GameObject* slot) { extraUnits.push_back(slot); }
    void AddUnitPoint(engine::Transform* spot) { unitMovementPoints.push_back(spot); }
    void ResetUnitPoints() { unitMovementPoints.clear(); }
    const std::vector<engine::GameObject*>& GetUnits() const { return units; }
    const std::vector<engine::GameObject*>& GetExtraUnits() const { return extraUnits; }

private:
    /// Steps 1 to 3 of every growth: the new cell, activated with its edges refreshed; or null.
    RaftPart* AttachNeighbour(const glm::vec3& position);
    void FinishGrowth(const RaftPart& cell);
    void CollectFloatingRaft(engine::GameObject& piece);
};
