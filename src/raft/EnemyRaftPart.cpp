#include "raft/EnemyRaftPart.h"

#include "enemy/Enemy.h"
#include "enemy/EnemyUnit.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace {
bool IsOn(const engine::GameObject* o) {
    return o && o->activeSelf();
}
}  // namespace

void EnemyRaftPart::OnDisable() {
    ResetUnits();
    ResetSpecialParts();
}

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

void EnemyRaftPart::ResetUnits() {
    for (engine::GameObject* slot : units)
        if (auto* unit = slot->GetComponent<EnemyUnit>()) unit->ResetUnit();
}

void EnemyRaftPart::ResetSpecialParts() {
    for (engine::GameObject* special : {greenTurret, redTurret, blueTurret, fan, tower, tent, magnet})
        if (special) special->SetActive(false);
}

void EnemyRaftPart::OnCloned(const engine::CloneMap& map) {
    enemy = map.Remap(enemy);
    map.RemapAll(units);
    magnet = map.Remap(magnet);
    fan = map.Remap(fan);
    tower = map.Remap(tower);
    tent = map.Remap(tent);
    greenTurret = map.Remap(greenTurret);
    redTurret = map.Remap(redTurret);
    blueTurret = map.Remap(blueTurret);
}
