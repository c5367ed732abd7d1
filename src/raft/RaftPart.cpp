/*
 * Turns a trigger contact into raft growth, a new crew member or an explosion, chosen by the
 * touched object's tag. Growth follows one path: a neighbour cell is attached, its equipment is
 * switched on, the player's counters are adjusted and the player is told the new cell's number. A
 * unit takes the first free slot here or is handed on to one other cell. The cells work on the
 * same player's counters, so the order of counter changes and refreshes matters.
 */
#include "raft/RaftPart.h"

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

// A null cell and a cell without a RaftPart both give null, so callers have one test for either
// case.
RaftPart* PartOf(engine::GameObject* cell) {
    return cell ? cell->GetComponent<RaftPart>() : nullptr;
}

}  // namespace

void RaftPart::OnCloned(const engine::CloneMap& map) {
    RemapCell(map);
    player = map.Remap(player);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void RaftPart::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    // The branches below and CollectFloatingRaft use player without testing it again.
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
        // Tested before the unit is taken, so with a full crew it stays on the water and only the
        // refusal sound and a soft pulse follow.
        if (player->CheckIfCapacityFull()) {
            player->PlayCannotCollectUnitAudio();
            haptics.Play(engine::HapticPulse::SoftImpact);
            return;
        }
        FloatingUnit* floating = touched.GetComponent<FloatingUnit>();
        // An object with the unit tag but no FloatingUnit still brings a unit of type 1 aboard.
        // The type is read before the floating unit goes back to its pool.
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

RaftPart* RaftPart::AttachCell(const glm::vec3& position) {
    // On null the CreateNew methods stop before they touch a counter, so a piece that found no
    // place is not counted.
    return PartOf(AttachNeighbour(position));
}

// Passes on the number of the new cell, not of this one. It is taken from the object's name, so
// the cells must have been named before the raft grows.
void RaftPart::FinishGrowth(const RaftPart& cell) {
    if (player) player->CreateNewRaft(GetRaftName(cell.gameObject()));
}

void RaftPart::CreateNewRaft(const glm::vec3& position) {
    if (RaftPart* cell = AttachCell(position)) FinishGrowth(*cell);
}

void RaftPart::CreateNewMagnetRaft(const glm::vec3& position) {
    RaftPart* cell = AttachCell(position);
    if (!cell) return;
    // Equipment goes on the new cell; this one was only touched and keeps what it has.
    cell->TurnOnMagnet();
    FinishGrowth(*cell);
}

void RaftPart::CreateNewFanRaft(const glm::vec3& position) {
    RaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnFan();
    // Counted before FinishGrowth, so the player's own growth step already sees the new fan.
    if (player) ++player->numberOfFans;
    FinishGrowth(*cell);
}

// The damage factor follows the new tower count before the raft refreshes its damage.
void RaftPart::CreateNewTowerRaft(const glm::vec3& position) {
    RaftPart* cell = AttachCell(position);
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
    RaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnTent();
    cell->AddExtraUnits();
    if (player) ++player->numberOfTents;
    FinishGrowth(*cell);
    if (player) player->RefreshHealthFactor();
}

void RaftPart::CreateNewGreenTurretRaft(const glm::vec3& position) {
    RaftPart* cell = AttachCell(position);
    if (!cell) return;
    // Turrets have no counter here, unlike fans, towers and tents. Switching one on registers its
    // object with the player, ahead of FinishGrowth.
    cell->TurnOnGreenTurret();
    FinishGrowth(*cell);
}

void RaftPart::CreateNewBlueTurretRaft(const glm::vec3& position) {
    RaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnBlueTurret();
    FinishGrowth(*cell);
}

void RaftPart::CreateNewRedTurretRaft(const glm::vec3& position) {
    RaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnRedTurret();
    FinishGrowth(*cell);
}

std::string_view RaftPart::GetRaftName(const engine::GameObject& cell) {
    std::string_view name = cell.name();
    const std::size_t first = name.find(' ');
    // Without this exit npos + 1 would wrap to 0, and the whole name would come back as the
    // number.
    if (first == std::string_view::npos) return {};
    name.remove_prefix(first + 1);
    // For "Raft 12 b" the first space is at 4, so five characters are dropped and "12 b" is cut to
    // "12". Without a second space the length is npos, which keeps the whole rest.
    return name.substr(0, name.find(' '));
}

void RaftPart::TurnOnGreenTurret() {
    if (engine::GameObject* turret = TurnOn(greenTurret); turret && player) player->AddNewTurret(*turret);
}

void RaftPart::TurnOnRedTurret() {
    if (engine::GameObject* turret = TurnOn(redTurret); turret && player) player->AddNewTurret(*turret);
}

void RaftPart::TurnOnBlueTurret() {
    if (engine::GameObject* turret = TurnOn(blueTurret); turret && player) player->AddNewTurret(*turret);
}

// ---------------------------------------------------------------------------------------------
// Crew

void RaftPart::AddNewUnit(int type) {
    // The unit is dropped silently here, which is why OnTriggerEnter tests the capacity itself
    // before it uses up a floating unit.
    if (!player || player->CheckIfCapacityFull()) return;
    if (CheckIfRaftIsFull())
        PassOnNewUnitToNeighbours(type);
    else
        TurnOnNewUnit(type);
}

// A slot's active flag is the record of whether it is taken. The crew count goes up before the two
// refreshes, so both see the newcomer, and the return keeps it to one unit per call. Needs player
// to be set, which AddNewUnit has tested.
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
    // Without a target the unit is dropped. The test against this cell rules out a call that would
    // only lead back here.
    if (target && target != this) target->AddNewUnit(type);
}

// Meant to run once per cell: a second call would append the same slots again and offer another
// four places. The four is fixed and not taken from the size of extraUnits, so the two must agree.
void RaftPart::AddExtraUnits() {
    units.insert(units.end(), extraUnits.begin(), extraUnits.end());
    if (player) player->availableCapacity += 4;
}

// Makes as many random draws as there are neighbours, then scans the list in order, so a neighbour
// that qualifies is found even when every draw misses it. With four neighbours of which one
// qualifies, all four draws miss in about 32% of cases (0.75 to the fourth power).
RaftPart* RaftPart::GetNextNeighbour(const RaftPart* previous) {
    if (previous) {
        const std::string& previousName = previous->gameObject().name();
        // Cells are told apart by name, so neighbours need distinct names; one that shares the
        // previous cell's name would be left out as well.
        auto qualifies = [&](engine::GameObject* n) { return IsOn(n) && n->name() != previousName; };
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
    // Reached without a previous cell, or when no other neighbour is active; in the latter case
    // the crew member may turn back to where it came from.
    return PartOf(GetFirstActiveNeighbour());
}
