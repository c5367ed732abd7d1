#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

/// What every raft cell is, the player's `RaftPart` and the enemy's `EnemyRaftPart` alike: its
/// place on the grid (neighbours wired by side and in one list), the fences on open edges and
/// the splashes on outer corners, its crew slots and walking spots, and its special objects.
/// The two cells differ only in their owner and in what a contact or a growth does with it.
///
/// Every neighbour of a cell is a cell of the same raft, so the neighbour list only ever holds
/// cells of the same concrete kind. A cell, slot or special object is on while its scene object
/// is active; lists are scanned in list order, so their order decides every tie.
class RaftCell : public engine::Component {
public:
    /// Crew slots in slot order; a slot is occupied while its object is active.
    std::vector<engine::GameObject*> units;
    /// Room for the extra slots in `units`, so that a cell turned tower or tent in play
    /// allocates nothing.
    void OnSceneBuilt() override { ReserveSlots(); }
    void ReserveSlots() { units.reserve(units.size() + extraUnits.size()); }
    /// Slots that join `units` when the cell becomes a tower or a tent.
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
    // Special objects, inactive until the cell becomes that kind.
    engine::GameObject* magnet = nullptr;
    engine::GameObject* fan = nullptr;
    engine::GameObject* tower = nullptr;
    engine::GameObject* tent = nullptr;
    engine::GameObject* greenTurret = nullptr;
    engine::GameObject* redTurret = nullptr;
    engine::GameObject* blueTurret = nullptr;

    // Grid.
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

    void TurnOnMagnet();
    void TurnOnFan();
    void TurnOnTower();
    void TurnOnTent();

    // Crew slots.
    /// Every slot of `units` occupied; a cell without slots counts as full.
    bool CheckIfRaftIsFull() const;
    /// Every active neighbour full (inactive ones are ignored).
    bool CheckIfNeighboursAreFull() const;
    /// The first active neighbour that is not full, or null.
    engine::GameObject* GetFirstActiveAndAvaiableNeighbour() const;
    engine::GameObject* GetFirstActiveNeighbour() const;
    void MakeUnitsStartFiring(const engine::Transform& target);
    void MakeUnitsStopFiring();
    /// A uniformly drawn walking spot of this cell, or null when it has none.
    engine::Transform* GetNewMovementPoint();
    const std::vector<engine::GameObject*>& GetUnits() const { return units; }
    void AddExtraUnit(engine::GameObject* slot) { extraUnits.push_back(slot); }
    void AddUnitPoint(engine::Transform* spot) { unitMovementPoints.push_back(spot); }
    void ResetUnitPoints() { unitMovementPoints.clear(); }

    // Wiring by the assembly tools and templates.
    void SetRN(engine::GameObject* cell) { rightNeighbour = cell; }
    void SetLN(engine::GameObject* cell) { leftNeighbour = cell; }
    void SetFN(engine::GameObject* cell) { frontNeighbour = cell; }
    void SetBN(engine::GameObject* cell) { backNeighbour = cell; }
    void AddN(engine::GameObject* cell) { neighbourRaftParts.push_back(cell); }
    void SetupBLParticle(engine::GameObject* object) { bottomLeftParticle = object; }
    void SetupBRParticle(engine::GameObject* object) { bottomRightParticle = object; }
    void SetupULParticle(engine::GameObject* object) { upLeftParticle = object; }
    void SetupURParticle(engine::GameObject* object) { upRightParticle = object; }

protected:
    /// A cell, slot or special object is on while its scene object is active; none is off.
    static bool IsOn(const engine::GameObject* object) { return object && object->activeSelf(); }
    /// Switches `special` on when the cell has one; the object, or null.
    static engine::GameObject* TurnOn(engine::GameObject* special) {
        if (special) special->SetActive(true);
        return special;
    }
    /// Steps 1 to 3 of every growth: the chosen neighbour, activated with its own and its
    /// neighbours' edges refreshed; or null when there is no free neighbour.
    engine::GameObject* AttachNeighbour(const glm::vec3& position);
    /// Remaps every reference above for a template copy (the owner is the concrete cell's).
    void RemapCell(const engine::CloneMap& map);
};
