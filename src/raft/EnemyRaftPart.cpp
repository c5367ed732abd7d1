/*
 * Reacts to whatever drifts into an enemy cell and spreads crew over the raft. A contact is told
 * apart by tag: a piece switches on a neighbour cell that was wired beforehand, a unit takes a
 * slot, a barrel explodes. Growth goes through AttachCell first and only then informs the owning
 * raft, because crew, place, fan, tower and tent totals live in `enemy`, not in the cell. A cell
 * that is full hands a new unit on to another cell. Cells are reused, so OnDisable has to undo
 * what one life added.
 */
#include "raft/EnemyRaftPart.h"

#include <algorithm>

#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "enemy/EnemyUnit.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "spawning/Barrel.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"

namespace {
// Null in gives null out, so a neighbour search that found nothing can be wrapped without a check.
EnemyRaftPart* PartOf(engine::GameObject* cell) {
    return cell ? cell->GetComponent<EnemyRaftPart>() : nullptr;
}
}  // namespace

// Defined here because turning an Enemy pointer into an IEnemy pointer needs the full class, which
// the header only declares.
IEnemy* EnemyRaftPart::Opponent() const { return enemy; }

void EnemyRaftPart::Awake() {
    // Reserving sets memory aside but leaves the size of `units` alone, so the extra slots stay
    // out of every crew scan until AddExtraUnits puts them in.
    ReserveSlots();
}

void EnemyRaftPart::OnEnable() {
    RefreshFences();
    MakeAllNeighboursRefreshFences();
}

void EnemyRaftPart::OnDisable() {
    // ResetUnits walks `units`, so it must run before DropExtraUnits takes the extra slots out of
    // that list. In the other order a unit standing on an extra slot would not be reset.
    ResetUnits();
    ResetSpecialParts();
    DropExtraUnits();
}

// ---------------------------------------------------------------------------------------------
// Contacts

void EnemyRaftPart::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!strings || !enemy) return;
    engine::GameObject& touched = other.gameObject();
    // Two cells can touch the same object in one physics step: whatever the first one took off the
    // water is gone for the second.
    if (!touched.activeInHierarchy() || !other.enabled()) return;
    const std::string& tag = touched.tag();

    if (tag == strings->floatingRaftPartTag && !enemy->AreAllRaftsActive()) {
        // The piece is parked first, so the new cell is the neighbour nearest to its place in the pool.
        if (FloatingRaft* floating = touched.GetComponent<FloatingRaft>()) floating->ReturnToPool();
        CreateNewRaft(touched.transform().position());
        return;
    }
    // With 4 aboard and 4 places the test fails and the unit is left in the water; with 3 aboard
    // it is taken.
    if (tag == strings->floatingUnitTag && enemy->capacity < enemy->availableCapacity) {
        AddNewUnit();
        if (FloatingUnit* floating = touched.GetComponent<FloatingUnit>()) floating->ReturnToPool();
        return;
    }
    using Growth = void (EnemyRaftPart::*)(const glm::vec3&);
    // Each row pairs a tag with the growth method for it. All the methods share one signature, so
    // another special piece needs one row here and one method.
    const struct {
        const std::string* tag;
        Growth grow;
    } specials[] = {
        {&strings->magnetFloatingRaftTag, &EnemyRaftPart::CreateNewMagnetRaft},
        {&strings->fanFloatingRaftTag, &EnemyRaftPart::CreateNewFanRaft},
        {&strings->towerFloatingRaftTag, &EnemyRaftPart::CreateNewTowerRaft},
        {&strings->tentFloatingRaftTag, &EnemyRaftPart::CreateNewTentRaft},
        {&strings->greenTurretFloatingRaftTag, &EnemyRaftPart::CreateNewGreenTurretRaft},
        {&strings->blueTurretFloatingRaftTag, &EnemyRaftPart::CreateNewBlueTurretRaft},
        {&strings->redTurretFloatingRaftTag, &EnemyRaftPart::CreateNewRedTurretRaft},
    };
    for (const auto& special : specials) {
        // The raft is asked only once the tag matches. On a complete raft the matching piece is
        // skipped, and so it is not returned to its pool.
        if (tag != *special.tag || enemy->AreAllRaftsActive()) continue;
        (this->*special.grow)(touched.transform().position());
        // Here the growth comes before the return to the pool, so the position used is the one
        // where the piece was touched, unlike the plain piece above.
        if (FloatingRaft* floating = touched.GetComponent<FloatingRaft>()) floating->ReturnToPool();
        return;
    }
    if (tag == strings->barrelTag)
        if (Barrel* barrel = touched.GetComponent<Barrel>()) barrel->Explode();
}

// ---------------------------------------------------------------------------------------------
// Growth

EnemyRaftPart* EnemyRaftPart::AttachCell(const glm::vec3& position) {
    return PartOf(AttachNeighbour(position));
}

void EnemyRaftPart::CreateNewRaft(const glm::vec3& position) {
    // Null means no neighbour was free. Leaving here keeps the raft from being told of a cell that
    // never came on.
    if (!AttachCell(position)) return;
    if (enemy) enemy->CreateNewRaft();
}

void EnemyRaftPart::CreateNewMagnetRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnMagnet();
    if (enemy) enemy->CreateNewRaft();
}

void EnemyRaftPart::CreateNewFanRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    // The fan belongs to the new cell and comes on even without an owner; only the counting needs
    // `enemy`.
    cell->TurnOnFan();
    if (!enemy) return;
    ++enemy->numberOfFans;
    enemy->CreateNewRaft();
}

void EnemyRaftPart::CreateNewTowerRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnTower();
    if (!enemy) return;
    // The count goes up before the damage factor is refreshed, and the damage itself comes last,
    // so each refresh runs after the values set ahead of it.
    ++enemy->numberOfTowers;
    // Called on the new cell, not on this one: the slots join that cell's `units`, and the four
    // places are added through that cell's own `enemy`.
    cell->AddExtraUnits();
    enemy->RefreshDamageFactor();
    enemy->CreateNewRaft();
    enemy->RefreshDamage();
}

void EnemyRaftPart::CreateNewTentRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnTent();
    if (!enemy) return;
    cell->AddExtraUnits();
    ++enemy->numberOfTents;
    enemy->CreateNewRaft();
    // The factor is refreshed before the health, and both come after the tent has been counted.
    enemy->RefreshHealthFactor();
    enemy->RefreshHealth();
}

void EnemyRaftPart::CreateNewGreenTurretRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnGreenTurret();
    if (enemy) enemy->CreateNewRaft();
}

void EnemyRaftPart::CreateNewBlueTurretRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnBlueTurret();
    if (enemy) enemy->CreateNewRaft();
}

void EnemyRaftPart::CreateNewRedTurretRaft(const glm::vec3& position) {
    EnemyRaftPart* cell = AttachCell(position);
    if (!cell) return;
    cell->TurnOnRedTurret();
    if (enemy) enemy->CreateNewRaft();
}

void EnemyRaftPart::TurnOnGreenTurret() {
    // TurnOn gives null when the cell has no such turret, so the raft is only handed an object
    // that exists and is already active.
    if (engine::GameObject* turret = TurnOn(greenTurret); turret && enemy) enemy->AddNewTurret(*turret);
}

void EnemyRaftPart::TurnOnRedTurret() {
    if (engine::GameObject* turret = TurnOn(redTurret); turret && enemy) enemy->AddNewTurret(*turret);
}

void EnemyRaftPart::TurnOnBlueTurret() {
    if (engine::GameObject* turret = TurnOn(blueTurret); turret && enemy) enemy->AddNewTurret(*turret);
}

void EnemyRaftPart::TurnOnOneOfTheTurrets() {
    // The upper bound is left out, so r has 31 values: 11 fall to green and 10 each to blue and
    // red. A draw of 10 is still green, 11 is blue and 21 is red.
    const int r = services().random().Range(0, 31);
    if (r <= 10)
        TurnOn(greenTurret);
    else if (r <= 20)
        TurnOn(blueTurret);
    else
        TurnOn(redTurret);
}

// The cases use the special object directly, without the null check in TurnOn, so it must be
// wired; every kind but the magnet also needs `enemy` set.
void EnemyRaftPart::TurnOnSpecialPart(int type) {
    switch (type) {
        case 1:
            greenTurret->SetActive(true);
            enemy->AddNewTurret(*greenTurret);
            break;
        case 2:
            fan->SetActive(true);
            ++enemy->numberOfFans;
            break;
        case 3:
            magnet->SetActive(true);
            break;
        case 4:
            blueTurret->SetActive(true);
            enemy->AddNewTurret(*blueTurret);
            break;
        case 5:
            // The factor stays and no slots are added: only the count and the damage change.
            tower->SetActive(true);
            enemy->IncreaseNumberOfTowers();
            break;
        case 6:
            tent->SetActive(true);
            enemy->IncreaseNumberOfTents();
            break;
        default:
            redTurret->SetActive(true);
            enemy->AddNewTurret(*redTurret);
            break;
    }
}

bool EnemyRaftPart::HasFan() const {
    return IsOn(fan);
}
bool EnemyRaftPart::HasMagnet() const {
    return IsOn(magnet);
}
bool EnemyRaftPart::HasTent() const {
    return IsOn(tent);
}
bool EnemyRaftPart::HasTower() const {
    return IsOn(tower);
}
bool EnemyRaftPart::HasGreenTurret() const {
    return IsOn(greenTurret);
}
bool EnemyRaftPart::HasBlueTurret() const {
    return IsOn(blueTurret);
}
bool EnemyRaftPart::HasRedTurret() const {
    return IsOn(redTurret);
}

// ---------------------------------------------------------------------------------------------
// Crew

void EnemyRaftPart::AddNewUnit() {
    // The raft's total is checked before any slot, so a free slot in this cell is not filled once
    // the raft counts as full.
    if (!enemy || enemy->CheckIfCapacityFull()) return;
    if (CheckIfRaftIsFull())
        PassOnNewUnitToNeighbours();
    else
        TurnOnNewUnit();
}

// Needs `enemy` set, which AddNewUnit has checked. The unit is counted before health and damage
// are refreshed, and the return after the first free slot keeps it to one unit per call.
void EnemyRaftPart::TurnOnNewUnit() {
    for (engine::GameObject* slot : units) {
        if (!slot || slot->activeSelf()) continue;
        slot->SetActive(true);
        ++enemy->capacity;
        enemy->RefreshHealth();
        enemy->RefreshDamage();
        return;
    }
}

// The recursive placement finds the chosen cell not full, so it never comes back here.
void EnemyRaftPart::PassOnNewUnitToNeighbours() {
    // Direct neighbours come first; the whole raft is searched only when none of them has room.
    EnemyRaftPart* target = CheckIfNeighboursAreFull() ? enemy->GetActiveAndAvailableNeighbour()
                                                       : PartOf(GetFirstActiveAndAvaiableNeighbour());
    // Skipping this cell as a target matters: it is full, so calling AddNewUnit on it again would
    // lead straight back here.
    if (target && target != this) target->AddNewUnit();
}

// A pooled cell can be a tower or tent in one life and again in a later one: its extra slots join once.
void EnemyRaftPart::AddExtraUnits() {
    for (engine::GameObject* slot : extraUnits)
        if (std::find(units.begin(), units.end(), slot) == units.end()) units.push_back(slot);
    // The four is a constant, not the length of `extraUnits`, so the two have to be kept in step
    // by hand.
    if (enemy) enemy->availableCapacity += 4;
}

void EnemyRaftPart::DropExtraUnits() {
    if (extraUnits.empty()) return;
    // The remaining slots keep their order, which decides who is placed first, and erasing keeps
    // the reserved memory for the next tower or tent.
    units.erase(std::remove_if(units.begin(), units.end(),
                               [&](engine::GameObject* slot) {
                                   return std::find(extraUnits.begin(), extraUnits.end(), slot) !=
                                          extraUnits.end();
                               }),
                units.end());
}

// Cells are compared by object name, so neighbours need different names to be told apart. At a
// dead end, where the only active neighbour is `previous`, the fallback sends the crew member back
// there.
EnemyRaftPart* EnemyRaftPart::GetNextNeighbour(const EnemyRaftPart* previous) const {
    if (previous) {
        const std::string& previousName = previous->gameObject().name();
        for (engine::GameObject* n : neighbourRaftParts)
            if (IsOn(n) && n->name() != previousName) return PartOf(n);
    }
    return PartOf(GetFirstActiveNeighbour());
}

void EnemyRaftPart::ResetUnits() {
    for (engine::GameObject* slot : units)
        if (auto* unit = slot->GetComponent<EnemyUnit>()) unit->ResetUnit();
}

void EnemyRaftPart::ResetSpecialParts() {
    for (engine::GameObject* special : {greenTurret, redTurret, blueTurret, fan, tower, tent, magnet})
        if (special) special->SetActive(false);
}

void EnemyRaftPart::OnCloned(const engine::CloneMap& map) {
    // The owner is remapped here because RemapCell covers only the references declared in
    // RaftCell.
    enemy = map.Remap(enemy);
    RemapCell(map);
}
