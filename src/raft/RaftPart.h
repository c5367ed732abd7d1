#pragma once
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "raft/RaftCell.h"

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
class RaftPart final : public engine::Behaviour<RaftPart, RaftCell> {
public:
    /// The raft that owns the cell.
    Player* player = nullptr;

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

    /// The number part of a cell's name ("Raft 12" gives "12"): the text between the first
    /// and a second space. Empty when the name has no space. The view lives as long as the name.
    static std::string_view GetRaftName(const engine::GameObject& cell);

    /// The turret objects also register with the raft, which sorts them by colour.
    void TurnOnGreenTurret();
    void TurnOnRedTurret();
    void TurnOnBlueTurret();

    // Wiring by the assembly tools.
    void SetupMagnet(engine::GameObject* object) { magnet = object; }
    void SetupFan(engine::GameObject* object) { fan = object; }
    void SetupTower(engine::GameObject* object) { tower = object; }
    void SetupTent(engine::GameObject* object) { tent = object; }
    void SetupGreenTurret(engine::GameObject* object) { greenTurret = object; }
    void SetupRedTurret(engine::GameObject* object) { redTurret = object; }
    void SetupBlueTurret(engine::GameObject* object) { blueTurret = object; }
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
    /// Occupies the first free slot of this cell and counts the unit on the raft.
    void TurnOnNewUnit(int type);
    void PassOnNewUnitToNeighbours(int type);
    /// The extra slots join `units`, and the raft offers four more places.
    void AddExtraUnits();
    /// The cell a wandering crew member moves to from here, having come from `previous`
    /// (or from nowhere): a random active neighbour other than `previous` when there is one,
    /// else the first active neighbour, else null.
    RaftPart* GetNextNeighbour(const RaftPart* previous);
    const std::vector<engine::GameObject*>& GetExtraUnits() const { return extraUnits; }

private:
    /// Steps 1 to 3 of every growth: the new cell, activated with its edges refreshed; or null.
    RaftPart* AttachCell(const glm::vec3& position);
    void FinishGrowth(const RaftPart& cell);
    void CollectFloatingRaft(engine::GameObject& piece);
};
