#include "enemy/Enemy.h"

#include <string>

#include "enemy/EnemyMovement.h"
#include "enemy/EnemyUnit.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "progress/GameController.h"
#include "progress/NavigationManager.h"
#include "raft/EnemyRaftPart.h"

namespace {
EnemyRaftPart& CellOf(engine::GameObject& cell) {
    return *cell.GetComponent<EnemyRaftPart>();
}
}  // namespace

void Enemy::StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel) {
    TurnOnRafts(numberOfRafts, raftLevel);
    capacity = 0;
    TurnOnUnits(numberOfUnits);
    stats.damage = numberOfUnits;
    isImportant = true;
    stats.health = capacity * 5;
}

void Enemy::StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel, bool important) {
    services().log().Write(std::to_string(numberOfUnits));
    DisableAllExtraRafts();
    TurnOnRafts(numberOfRafts, raftLevel);
    DisableAllExtraUnits();
    capacity = 0;
    TurnOnUnits(numberOfUnits);
    stats.damage = numberOfUnits;
    isImportant = important;
    stats.health = capacity * 5;
}

void Enemy::TurnOnRafts(int numberOfRafts, int raftLevel) {
    availableCapacity = 4;
    engine::Random& random = services().random();
    for (int k = 1; k < numberOfRafts && k < static_cast<int>(raftParts.size()); ++k) {
        engine::GameObject& cellObject = *raftParts[static_cast<std::size_t>(k)];
        if (cellObject.activeSelf()) continue;
        cellObject.SetActive(true);
        availableCapacity += 4;
        // Each raft level above 1 adds one kind to the draw, in the order green,
        // fan, magnet, blue, tower, tent, red.
        const int r = random.Range(0, 4 * raftLevel + 6);
        EnemyRaftPart& cell = CellOf(cellObject);
        if (r >= 34)
            cell.TurnOnSpecialPart(7);
        else if (r >= 30)
            cell.TurnOnSpecialPart(6);
        else if (r >= 26)
            cell.TurnOnSpecialPart(5);
        else if (r >= 22)
            cell.TurnOnSpecialPart(4);
        else if (r >= 18)
            cell.magnet->SetActive(true);
        else if (r >= 14)
            cell.TurnOnSpecialPart(2);
        else if (r >= 10)
            cell.TurnOnSpecialPart(1);
    }
}

void Enemy::TurnOnUnits(int numberOfUnits) {
    services().log().Write("tunr on units");
    int taken = 0;
    for (engine::GameObject* cellObject : raftParts) {
        if (!cellObject->activeSelf()) continue;
        for (engine::GameObject* slot : CellOf(*cellObject).units) {
            slot->SetActive(true);
            ++capacity;
            ++taken;
            if (taken >= numberOfUnits) return;
        }
    }
}

void Enemy::DisableAllExtraRafts() {
    for (std::size_t i = 1; i < raftParts.size(); ++i) raftParts[i]->SetActive(false);
}

void Enemy::DisableAllExtraUnits() {
    auto resetCrew = [](engine::GameObject& cellObject) {
        for (engine::GameObject* slot : CellOf(cellObject).units)
            if (auto* unit = slot->GetComponent<EnemyUnit>()) unit->ResetUnit();
    };
    for (std::size_t i = 1; i < raftParts.size(); ++i)
        if (raftParts[i]->activeSelf()) resetCrew(*raftParts[i]);
    if (!raftParts.empty()) resetCrew(*raftParts[0]);
}

void Enemy::DieAfterBoss() {
    DisableAllExtraUnits();
    DisableAllExtraRafts();
    greenTurrets.clear();
    redTurrets.clear();
    blueTurrets.clear();
    transform().SetLocalPosition(glm::vec3(0.0f));
    gameObject().SetActive(false);
}

void Enemy::SetNavigationManager(NavigationManager* nManager) {
    currentNavigationManager = nManager;
    if (movementController) movementController->SetNavigationManager(nManager);
}

void Enemy::AddNewTurret(engine::GameObject& turret) {
    if (turret.name() == "GreenTurret")
        greenTurrets.push_back(&turret);
    else if (turret.name() == "RedTurret")
        redTurrets.push_back(&turret);
    else
        blueTurrets.push_back(&turret);
}

void Enemy::IncreaseNumberOfTowers() {
    ++numberOfTowers;
    RefreshDamage();
}

void Enemy::IncreaseNumberOfTents() {
    ++numberOfTents;
    RefreshHealth();
}

void Enemy::RefreshHealth() {
    stats.health = startHealth + capacity * healthFactor;
}

void Enemy::RefreshDamage() {
    stats.damage = startDamage + capacity * damageFactor;
}

void Enemy::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftParts);
    map.RemapAll(greenTurrets);
    map.RemapAll(redTurrets);
    map.RemapAll(blueTurrets);
    movementController = map.Remap(movementController);
    gameController = map.Remap(gameController);
    currentNavigationManager = map.Remap(currentNavigationManager);
}
