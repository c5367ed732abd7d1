/*
 * Keeps one cell's view of its grid: which neighbour to switch on next, which edges are open and
 * which slots are taken. None of this is cached; the active flags of the scene objects are the
 * state, so each query reads them afresh. A change to a cell therefore has to be followed by a
 * refresh of its own fences and those of its neighbours, as AttachNeighbour does.
 */
#include "raft/RaftCell.h"

#include <glm/geometric.hpp>

#include "core/IUnit.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {

// A fence or splash of an inactive cell does not count as up.
bool IsShown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

void SetActiveIfSet(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

RaftCell* CellOf(engine::GameObject* object) {
    return object ? object->GetComponent<RaftCell>() : nullptr;
}

}  // namespace

// A pointer field added to the class must be added here too, or a copied cell would go on pointing
// at the template's object.
void RaftCell::RemapCell(const engine::CloneMap& map) {
    map.RemapAll(units);
    map.RemapAll(extraUnits);
    map.RemapAll(neighbourRaftParts);
    map.RemapAll(unitMovementPoints);
    for (engine::GameObject** field :
         {&leftNeighbour, &rightNeighbour, &frontNeighbour, &backNeighbour, &leftFence, &rightFence,
          &frontFence, &backFence, &bottomLeftParticle, &bottomRightParticle, &upLeftParticle,
          &upRightParticle, &magnet, &fan, &tower, &tent, &greenTurret, &redTurret, &blueTurret})
        *field = map.Remap(*field);
}

// ---------------------------------------------------------------------------------------------
// Grid

engine::GameObject* RaftCell::AttachNeighbour(const glm::vec3& position) {
    engine::GameObject* chosen = GetClosestNeighbour(position);
    RaftCell* cell = CellOf(chosen);
    if (!cell) return nullptr;
    // Activation comes before the refreshes: the neighbours drop the fence facing this cell only
    // if it is already on, and its own splashes need its fences active in the hierarchy.
    chosen->SetActive(true);
    cell->RefreshFences();
    cell->MakeAllNeighboursRefreshFences();
    return chosen;
}

// The first entry sets the reference distance whether it is free or not. A later free entry replaces the
// candidate when it is strictly nearer than the reference, or, without taking the reference over, when the
// candidate is still an occupied cell. So after an occupied first entry, a later free entry wins over the
// first free one only by being nearer than the occupied first entry was.
engine::GameObject* RaftCell::GetClosestNeighbour(const glm::vec3& position) const {
    if (neighbourRaftParts.empty()) return nullptr;
    engine::GameObject* candidate = neighbourRaftParts.front();
    // Without a first entry there is no reference distance, so list order decides instead of
    // nearness.
    if (!candidate) return FindInactiveNeighbour();
    float reference = glm::distance(candidate->transform().position(), position);
    // Say the first entry is occupied at distance 1.0 and free ones follow at 1.5 and 1.2. The 1.5
    // entry replaces the occupied one but the reference stays 1.0, so 1.2 is not nearer and 1.5 is
    // kept. A free entry at 0.8 would win.
    for (std::size_t i = 1; i < neighbourRaftParts.size(); ++i) {
        engine::GameObject* entry = neighbourRaftParts[i];
        if (!entry || entry->activeSelf()) continue;
        const float d = glm::distance(entry->transform().position(), position);
        if (d < reference) {
            candidate = entry;
            reference = d;
        } else if (candidate->activeSelf()) {
            candidate = entry;
        }
    }
    // The candidate is still occupied only if no later entry was free, and then the search finds
    // nothing either and the result is null.
    return candidate->activeSelf() ? FindInactiveNeighbour() : candidate;
}

engine::GameObject* RaftCell::FindInactiveNeighbour() const {
    for (engine::GameObject* n : neighbourRaftParts)
        if (n && !n->activeSelf()) return n;
    return nullptr;
}

// Fences follow the four side fields, not the neighbour list. The splashes come last because they
// are derived from the fences just set.
void RaftCell::RefreshFences() {
    SetActiveIfSet(leftFence, !IsOn(leftNeighbour));
    SetActiveIfSet(rightFence, !IsOn(rightNeighbour));
    SetActiveIfSet(frontFence, !IsOn(frontNeighbour));
    SetActiveIfSet(backFence, !IsOn(backNeighbour));
    RefreshParticles();
}

// Each splash needs both fences that meet at its corner: with back and left up but right down,
// bottom left shows and bottom right does not.
void RaftCell::RefreshParticles() {
    SetActiveIfSet(bottomLeftParticle, IsShown(backFence) && IsShown(leftFence));
    SetActiveIfSet(bottomRightParticle, IsShown(backFence) && IsShown(rightFence));
    SetActiveIfSet(upLeftParticle, IsShown(frontFence) && IsShown(leftFence));
    SetActiveIfSet(upRightParticle, IsShown(frontFence) && IsShown(rightFence));
}

void RaftCell::MakeAllNeighboursRefreshFences() {
    for (engine::GameObject* n : neighbourRaftParts)
        if (RaftCell* cell = CellOf(n)) cell->RefreshFences();
}

void RaftCell::TurnOnMagnet() {
    TurnOn(magnet);
}
void RaftCell::TurnOnFan() {
    TurnOn(fan);
}
void RaftCell::TurnOnTower() {
    TurnOn(tower);
}
void RaftCell::TurnOnTent() {
    TurnOn(tent);
}

// ---------------------------------------------------------------------------------------------
// Crew slots

bool RaftCell::CheckIfRaftIsFull() const {
    for (const engine::GameObject* slot : units)
        if (slot && !slot->activeSelf()) return false;
    return true;
}

bool RaftCell::CheckIfNeighboursAreFull() const {
    return GetFirstActiveAndAvaiableNeighbour() == nullptr;
}

engine::GameObject* RaftCell::GetFirstActiveAndAvaiableNeighbour() const {
    for (engine::GameObject* n : neighbourRaftParts) {
        if (!IsOn(n)) continue;
        // An active neighbour without a RaftCell is skipped, as if it were full.
        const RaftCell* cell = CellOf(n);
        if (cell && !cell->CheckIfRaftIsFull()) return n;
    }
    return nullptr;
}

engine::GameObject* RaftCell::GetFirstActiveNeighbour() const {
    for (engine::GameObject* n : neighbourRaftParts)
        if (IsOn(n)) return n;
    return nullptr;
}

void RaftCell::MakeUnitsStartFiring(const engine::Transform& target) {
    for (engine::GameObject* slot : units)
        if (IsOn(slot))
            if (IUnit* unit = slot->GetComponent<IUnit>()) unit->StartFiring(target);
}

void RaftCell::MakeUnitsStopFiring() {
    for (engine::GameObject* slot : units)
        if (IsOn(slot))
            if (IUnit* unit = slot->GetComponent<IUnit>()) unit->StopFiring();
}

engine::Transform* RaftCell::GetNewMovementPoint() {
    if (unitMovementPoints.empty()) return nullptr;
    // The upper bound is left out, so three spots give 0, 1 or 2; the empty case has to return
    // first.
    const int i = services().random().Range(0, static_cast<int>(unitMovementPoints.size()));
    return unitMovementPoints[static_cast<std::size_t>(i)];
}
