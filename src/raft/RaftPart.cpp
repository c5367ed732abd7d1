#include "raft/RaftPart.h"

#include <glm/geometric.hpp>

#include "core/IUnit.h"
#include "core/StringManager.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "engine/Runtime.h"
#include "player/Player.h"
#include "player/Unit.h"
#include "spawning/Barrel.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"

namespace {

bool IsActive(const engine::GameObject* object) {
    return object && object->activeSelf();
}

// A fence or splash of an inactive cell does not count as up.
bool IsShown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

void SetActiveIfSet(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

RaftPart* PartOf(engine::GameObject* cell) {
    return cell ? cell->GetComponent<RaftPart>() : nullptr;
}

}  // namespace

void RaftPart::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(units);
    map.RemapAll(extraUnits);
    map.RemapAll(neighbourRaftParts);
    map.RemapAll(unitMovementPoints);
    for (engine::GameObject** field :
         {&leftNeighbour, &rightNeighbour, &frontNeighbour, &backNeighbour, &leftFence, &rightFence,
          &frontFence, &backFence, &bottomLeftParticle, &bottomRightParticle, &upLeftParticle,
          &upRightParticle, &magnet, &fan, &tower, &tent, &greenTurret, &redTurret, &blueTurret})
        *field = map.Remap(*field);
    player = map.Remap(player);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void RaftPart::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!strings || !player) return;
    engine::GameObject& touched = other.gameObject();
    // Two cells can touch the same object in one physics step. Whatever the first one took off the water (a
    // parked piece or unit, a barrel whose collider went off) is gone for the second.
    if (!touched.activeInHierarchy() || !other.enabled()) return;

    const std::string& tag = touched.tag();
    const glm::vec3 position = touched.transform().position();
    engine::Haptics& haptics = services().haptics();

    if (tag == strings->floatingRaftPartTag) {
        CreateNewRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->floatingUnitTag && !player->isInCombat) {
        if (player->CheckIfCapacityFull()) {
            player->PlayCannotCollectUnitAudio();
            haptics.Play(engine::HapticPulse::SoftImpact);
            return;
        }
        FloatingUnit* floating = touched.GetComponent<FloatingUnit>();
        AddNewUnit(floating ? floating->type : 1);
        haptics.Play(engine::HapticPulse::RigidImpact);
        if (floating) floating->ReturnToPool();
        player->PlayUnitPickupAudio();
    } else if (tag == strings->magnetFloatingRaftTag) {
        CreateNewMagnetRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->fanFloatingRaftTag) {
        CreateNewFanRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->towerFloatingRaftTag) {
        CreateNewTowerRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->tentFloatingRaftTag) {
        CreateNewTentRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->greenTurretFloatingRaftTag) {
        CreateNewGreenTurretRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->blueTurretFloatingRaftTag) {
        CreateNewBlueTurretRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->redTurretFloatingRaftTag) {
        CreateNewRedTurretRaft(position);
        CollectFloatingRaft(touched);
    } else if (tag == strings->barrelTag) {
        haptics.Play(engine::HapticPulse::Failure);
        if (Barrel* barrel = touched.GetComponent<Barrel>()) barrel->Explode();
        player->PlayExplosionAudio();
    }
}

// The piece leaves the water whether or not it found a free cell.
void RaftPart::CollectFloatingRaft(engine::GameObject& piece) {
    services().haptics().Play(engine::HapticPulse::RigidImpact);
    if (FloatingRaft* floating = piece.GetComponent<FloatingRaft>()) floating->ReturnToPool();
    player->PlayRaftPickupAudio();
}

// ---------------------------------------------------------------------------------------------
// Growth

RaftPart* RaftPart::AttachNeighbour(const glm::vec3& position) {
    RaftPart* cell = PartOf(GetClosestNeighbour(position));
    if (!cell) return nullptr;
    cell->gameObject().SetActive(true);
    cell->RefreshFences();
    cell->MakeAllNeighboursRefreshFences();
    return cell;
}

void RaftPart::FinishGrowth(const RaftPart& cell) {
    if (player) player->CreateNewRaft(GetRaftName(cell.gameObject()));
}

void RaftPart::CreateNewRaft(const glm::vec3& position) {
    if (RaftPart* cell = AttachNeighbour(position)) FinishGrowth(*cell);
}

void RaftPart::CreateNewMagnetRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnMagnet();
    FinishGrowth(*cell);
}

void RaftPart::CreateNewFanRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnFan();
    if (player) ++player->numberOfFans;
    FinishGrowth(*cell);
}

// The damage factor follows the new tower count before the raft refreshes its damage.
void RaftPart::CreateNewTowerRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnTower();
    if (player) ++player->numberOfTowers;
    cell->AddExtraUnits();
    if (player) player->RefreshDamageFactor();
    FinishGrowth(*cell);
}

// The health factor follows the new tent count only after the raft's refresh, so the new tent shows from the
// next health refresh on.
void RaftPart::CreateNewTentRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnTent();
    cell->AddExtraUnits();
    if (player) ++player->numberOfTents;
    FinishGrowth(*cell);
    if (player) player->RefreshHealthFactor();
}

void RaftPart::CreateNewGreenTurretRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnGreenTurret();
    FinishGrowth(*cell);
}

void RaftPart::CreateNewBlueTurretRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnBlueTurret();
    FinishGrowth(*cell);
}

void RaftPart::CreateNewRedTurretRaft(const glm::vec3& position) {
    RaftPart* cell = AttachNeighbour(position);
    if (!cell) return;
    cell->TurnOnRedTurret();
    FinishGrowth(*cell);
}

// The first entry sets the reference distance whether it is free or not. A later free entry replaces the
// candidate when it is strictly nearer than the reference, or, without taking the reference over, when the
// candidate is still an occupied cell. So after an occupied first entry, a later free entry wins over the
// first free one only by being nearer than the occupied first entry was.
engine::GameObject* RaftPart::GetClosestNeighbour(const glm::vec3& position) const {
    if (neighbourRaftParts.empty()) return nullptr;
    engine::GameObject* candidate = neighbourRaftParts.front();
    if (!candidate) return FindInactiveNeighbour();
    float reference = glm::distance(candidate->transform().position(), position);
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
    return candidate->activeSelf() ? FindInactiveNeighbour() : candidate;
}

engine::GameObject* RaftPart::FindInactiveNeighbour() const {
    for (engine::GameObject* n : neighbourRaftParts)
        if (n && !n->activeSelf()) return n;
    return nullptr;
}

void RaftPart::RefreshFences() {
    SetActiveIfSet(leftFence, !IsActive(leftNeighbour));
    SetActiveIfSet(rightFence, !IsActive(rightNeighbour));
    SetActiveIfSet(frontFence, !IsActive(frontNeighbour));
    SetActiveIfSet(backFence, !IsActive(backNeighbour));
    RefreshParticles();
}

void RaftPart::RefreshParticles() {
    SetActiveIfSet(bottomLeftParticle, IsShown(backFence) && IsShown(leftFence));
    SetActiveIfSet(bottomRightParticle, IsShown(backFence) && IsShown(rightFence));
    SetActiveIfSet(upLeftParticle, IsShown(frontFence) && IsShown(leftFence));
    SetActiveIfSet(upRightParticle, IsShown(frontFence) && IsShown(rightFence));
}

void RaftPart::MakeAllNeighboursRefreshFences() {
    for (engine::GameObject* n : neighbourRaftParts)
        if (RaftPart* part = PartOf(n)) part->RefreshFences();
}

std::string_view RaftPart::GetRaftName(const engine::GameObject& cell) {
    std::string_view name = cell.name();
    const std::size_t first = name.find(' ');
    if (first == std::string_view::npos) return {};
    name.remove_prefix(first + 1);
    return name.substr(0, name.find(' '));
}

void RaftPart::TurnOnMagnet() {
    SetActiveIfSet(magnet, true);
}
void RaftPart::TurnOnFan() {
    SetActiveIfSet(fan, true);
}
void RaftPart::TurnOnTower() {
    SetActiveIfSet(tower, true);
}
void RaftPart::TurnOnTent() {
    SetActiveIfSet(tent, true);
}

void RaftPart::TurnOnGreenTurret() {
    if (!greenTurret) return;
    greenTurret->SetActive(true);
    if (player) player->AddNewTurret(*greenTurret);
}

void RaftPart::TurnOnRedTurret() {
    if (!redTurret) return;
    redTurret->SetActive(true);
    if (player) player->AddNewTurret(*redTurret);
}

void RaftPart::TurnOnBlueTurret() {
    if (!blueTurret) return;
    blueTurret->SetActive(true);
    if (player) player->AddNewTurret(*blueTurret);
}

// ---------------------------------------------------------------------------------------------
// Crew

void RaftPart::AddNewUnit(int type) {
    if (!player || player->CheckIfCapacityFull()) return;
    if (CheckIfRaftIsFull())
        PassOnNewUnitToNeighbours(type);
    else
        TurnOnNewUnit(type);
}

bool RaftPart::CheckIfRaftIsFull() const {
    for (const engine::GameObject* slot : units)
        if (slot && !slot->activeSelf()) return false;
    return true;
}

void RaftPart::TurnOnNewUnit(int type) {
    for (engine::GameObject* slot : units) {
        if (!slot || slot->activeSelf()) continue;
        slot->SetActive(true);
        if (Unit* unit = slot->GetComponent<Unit>()) unit->TurnOnCharacter(type);
        ++player->capacity;
        player->RefreshHealth();
        player->RefreshDamage();
        return;
    }
}

// The recursive placement finds the chosen cell not full, so it never comes back here.
void RaftPart::PassOnNewUnitToNeighbours(int type) {
    RaftPart* target = nullptr;
    if (CheckIfNeighboursAreFull())
        target = player->GetActiveAndAvailableNeighbour();
    else
        target = PartOf(GetFirstActiveAndAvaiableNeighbour());
    if (target && target != this) target->AddNewUnit(type);
}

bool RaftPart::CheckIfNeighboursAreFull() const {
    for (engine::GameObject* n : neighbourRaftParts) {
        if (!IsActive(n)) continue;
        const RaftPart* part = PartOf(n);
        if (part && !part->CheckIfRaftIsFull()) return false;
    }
    return true;
}

engine::GameObject* RaftPart::GetFirstActiveAndAvaiableNeighbour() const {
    for (engine::GameObject* n : neighbourRaftParts) {
        if (!IsActive(n)) continue;
        const RaftPart* part = PartOf(n);
        if (part && !part->CheckIfRaftIsFull()) return n;
    }
    return nullptr;
}

engine::GameObject* RaftPart::GetFirstActiveNeighbour() const {
    for (engine::GameObject* n : neighbourRaftParts)
        if (IsActive(n)) return n;
    return nullptr;
}

void RaftPart::AddExtraUnits() {
    units.insert(units.end(), extraUnits.begin(), extraUnits.end());
    if (player) player->availableCapacity += 4;
}

void RaftPart::MakeUnitsStartFiring(const engine::Transform& target) {
    for (engine::GameObject* slot : units)
        if (IsActive(slot))
            if (IUnit* unit = slot->GetComponent<IUnit>()) unit->StartFiring(target);
}

void RaftPart::MakeUnitsStopFiring() {
    for (engine::GameObject* slot : units)
        if (IsActive(slot))
            if (IUnit* unit = slot->GetComponent<IUnit>()) unit->StopFiring();
}

engine::Transform* RaftPart::GetNewMovementPoint() {
    if (unitMovementPoints.empty()) return nullptr;
    const int i = services().random().Range(0, static_cast<int>(unitMovementPoints.size()));
    return unitMovementPoints[static_cast<std::size_t>(i)];
}

RaftPart* RaftPart::GetNextNeighbour(const RaftPart* previous) {
    if (previous) {
        const std::string& previousName = previous->gameObject().name();
        auto qualifies = [&](engine::GameObject* n) { return IsActive(n) && n->name() != previousName; };
        engine::Random& random = services().random();
        const int count = static_cast<int>(neighbourRaftParts.size());
        for (int attempt = 0; attempt < count; ++attempt) {
            engine::GameObject* n = neighbourRaftParts[static_cast<std::size_t>(random.Range(0, count))];
            if (qualifies(n)) return PartOf(n);
        }
        // The scan draws one number per entry it looks at, so that the random sequence moves on the same way
        // whichever entry qualifies.
        for (engine::GameObject* n : neighbourRaftParts) {
            random.Range(0, count);
            if (qualifies(n)) return PartOf(n);
        }
    }
    return PartOf(GetFirstActiveNeighbour());
}
