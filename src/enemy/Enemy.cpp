/*
 * Runs an enemy raft from setup to defeat: it switches on cells and crew, trades timed hits with
 * the player's raft and pays out a reward when destroyed. StartSetup fixes size and stats;
 * StartCombat then mans turrets, works out damage and tick length, and a second later the
 * DealDamage loop begins. Hits on this raft arrive through TakeDamage, which can cost crew and
 * ends in Die. A fight closes through StopCombat on defeat or StopCombatAfterWin on victory, and
 * both take the turret bonus back out of stats.damage. raftParts[0] is the base cell, which the
 * setup and reset passes never switch on or off.
 */
#include "enemy/Enemy.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/IPlayable.h"
#include "core/ITurret.h"
#include "enemy/EnemyMovement.h"
#include "enemy/EnemyUnit.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "player/Player.h"
#include "progress/GameController.h"
#include "progress/NavigationManager.h"
#include "raft/ColliderCreator.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftCrew.h"
#include "raft/TurretManning.h"
#include "weapons/FightPace.h"
#include "weapons/TurretDamage.h"

namespace {
// Each object in raftParts has to carry an EnemyRaftPart, because the lookup result is
// dereferenced at once.
EnemyRaftPart& CellOf(engine::GameObject& cell) {
    return *cell.GetComponent<EnemyRaftPart>();
}

// A null entry counts as switched off, so callers can pass list entries unchecked.
bool IsOn(const engine::GameObject* o) {
    return o && o->activeSelf();
}

/// The reward kinds in the order of the draw's list, with the drop each one names.
struct RewardKind {
    std::string_view kind;
    std::string_view drop;
};
// The order must match the found array in CalculateReward, and each drop must be a name listed in
// Operations, because CreateReward calls it by that name.
constexpr std::array<RewardKind, 8> kRewardKinds = {{{"Regular", "CreateRegular"},
                                                     {"Fan", "CreateFan"},
                                                     {"Magnet", "CreateMagnet"},
                                                     {"Tent", "CreateTent"},
                                                     {"Tower", "CreateTower"},
                                                     {"Green", "CreateGreen"},
                                                     {"Blue", "CreateBlue"},
                                                     {"Red", "CreateRed"}}};

}  // namespace

// One table serves all enemies and is built on the first call. Renaming an entry here also means
// renaming the matching drop in kRewardKinds.
const engine::OperationTable& Enemy::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Enemy::StartFighting>("StartFighting"), engine::Op<&Enemy::DealDamage>("DealDamage"),
        engine::Op<&Enemy::CreateRegular>("CreateRegular"), engine::Op<&Enemy::CreateFan>("CreateFan"),
        engine::Op<&Enemy::CreateMagnet>("CreateMagnet"),   engine::Op<&Enemy::CreateTent>("CreateTent"),
        engine::Op<&Enemy::CreateTower>("CreateTower"),     engine::Op<&Enemy::CreateGreen>("CreateGreen"),
        engine::Op<&Enemy::CreateBlue>("CreateBlue"),       engine::Op<&Enemy::CreateRed>("CreateRed")};
    return table;
}

engine::Transform& Enemy::Transform() const {
    return transform();
}

void Enemy::Awake() {
    ReserveFightLists(raftParts.size());
}

void Enemy::OnSceneBuilt() {
    ReserveFightLists(raftParts.size());
}

void Enemy::OnEnable() {
    numberOfRaftParts = 1;
    for (const engine::GameObject* cell : raftParts) numberOfRaftParts += IsOn(cell) ? 1 : 0;
    if (colliderCreator) colliderCreator->UpdateCollider();
}

void Enemy::Start() {
    OnEnable();
    // A training raft takes its figures straight from its crew: a capacity of 4 gives 20 health
    // and 4 damage.
    if (isTraning) {
        stats.health = capacity * 5;
        stats.damage = capacity;
    }
}

// Builds on whatever is already on, without resetting cells or crew first. Health comes from the
// slots actually filled and damage from the number asked for, so 6 crew who all find a slot give
// 30 health and 6 damage.
void Enemy::StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel) {
    TurnOnRafts(numberOfRafts, raftLevel);
    capacity = 0;
    TurnOnUnits(numberOfUnits);
    stats.damage = numberOfUnits;
    isImportant = true;
    stats.health = capacity * 5;
}

// For a raft that is used again: the extra cells go off before the new ones are drawn. Crew are
// reset after TurnOnRafts because DisableAllExtraUnits only reaches active cells, and before
// TurnOnUnits so that the new crew are not reset with the old.
void Enemy::StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel, bool important) {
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
    // The 4 stands for the base cell, which the loop skips by starting at 1. Asking for 5 cells
    // with the others off switches on cells 1 to 4 and ends at 20.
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
        // The bands are tested from the top down, each four values wide up to 33. Level 3 draws
        // from 0 to 17: 0 to 9 leaves a plain cell, 10 to 13 gives part 1 and 14 to 17 gives part
        // 2. The band from 18 to 21 switches the magnet on directly instead of going through
        // TurnOnSpecialPart.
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

// Fills slots cell by cell in list order. Slots that are already on are counted too, so capacity
// must be zero beforehand, as both StartSetup versions ensure.
void Enemy::TurnOnUnits(int numberOfUnits) {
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

// Unlike TurnOnUnits, this counts only slots that were off, so it can add to a living crew and
// keep capacity right. It adds fewer than asked when the active cells run out of free slots.
void Enemy::TurnOnNewUnits(int numberOfUnits) {
    int taken = 0;
    for (engine::GameObject* cellObject : raftParts) {
        if (!cellObject->activeSelf()) continue;
        for (engine::GameObject* slot : CellOf(*cellObject).units) {
            if (!slot->activeSelf()) {
                slot->SetActive(true);
                ++capacity;
                ++taken;
            }
            if (taken >= numberOfUnits) return;
        }
    }
}

// Brings a roaming raft closer to the player's strength: it sheds crew if it would win and gains
// crew if it would lose. A gap of 3 or less leaves the crew alone, but health and damage are still
// recomputed.
void Enemy::ChangeStrength(int playerStrength, int playerHealth, IPlayable* player) {
    const int difference = std::abs(playerStrength - stats.damage);
    if (difference > 3) {
        currentEnemy = player;
        // The gap is at least 4 here, so n stays positive. With a player strength of 12 against a
        // damage of 5 the gap is 7, and n is 5, 6 or 7.
        const int n = difference - services().random().Range(0, 3);
        // Without the player's fight side to ask, the figures handed in are the same ones.
        const FightPace::Side opponent = currentEnemy
                                             ? FightPace::Side{currentEnemy->Health(), currentEnemy->Damage()}
                                             : FightPace::Side{playerHealth, playerStrength};
        if (FightPace::AmIGoingToWin({stats.health, stats.damage}, opponent, FightPace::Ties::Win)) {
            // The last crew member stays: a raft without crew would roam with no health and no damage.
            for (int i = 0; i < n && capacity > 1; ++i) DeactivateUnit();
        } else {
            TurnOnNewUnits(n);
        }
    }
    // The opponent was set only for the forecast; no fight has begun, so it must not remain.
    currentEnemy = nullptr;
    RefreshHealth();
    RefreshDamage();
}

void Enemy::DisableAllExtraRafts() {
    for (std::size_t i = 1; i < raftParts.size(); ++i) raftParts[i]->SetActive(false);
}

// Resets crew in active cells only, apart from the base cell, which is always included. It
// therefore has to run before DisableAllExtraRafts when a raft is taken down, or the crew of the
// extra cells would be missed.
void Enemy::DisableAllExtraUnits() {
    auto resetCrew = [](engine::GameObject& cellObject) {
        for (engine::GameObject* slot : CellOf(cellObject).units)
            if (auto* unit = slot->GetComponent<EnemyUnit>()) unit->ResetUnit();
    };
    for (std::size_t i = 1; i < raftParts.size(); ++i)
        if (raftParts[i]->activeSelf()) resetCrew(*raftParts[i]);
    if (!raftParts.empty()) resetCrew(*raftParts[0]);
}

// Takes the raft down as Die does, but without a reward, an event or a word to the game
// controller.
void Enemy::DieAfterBoss() {
    DisableAllExtraUnits();
    DisableAllExtraRafts();
    greenTurrets.clear();
    redTurrets.clear();
    blueTurrets.clear();
    transform().SetLocalPosition(glm::vec3(0.0f));
    gameObject().SetActive(false);
}

// Kept here as well as in the movement controller, because StopCombatAfterWin resets the manager's
// list itself.
void Enemy::SetNavigationManager(NavigationManager* nManager) {
    currentNavigationManager = nManager;
    if (movementController) movementController->SetNavigationManager(nManager);
}

void Enemy::AddNewTurret(engine::GameObject& turret) {
    TurretManning::AddNewTurret(turret, greenTurrets, redTurrets, blueTurrets);
}

void Enemy::CreateNewRaft() {
    if (colliderCreator) colliderCreator->UpdateCollider();
    availableCapacity += 4;
}

void Enemy::CreateNewRaft(std::string_view /*raftNumber*/) {
    CreateNewRaft();
}

// Returns the first active cell in list order that still has room, or null when all active cells
// are full.
EnemyRaftPart* Enemy::GetActiveAndAvailableNeighbour() const {
    for (engine::GameObject* cellObject : raftParts) {
        if (!IsOn(cellObject)) continue;
        EnemyRaftPart& cell = CellOf(*cellObject);
        if (!cell.CheckIfRaftIsFull()) return &cell;
    }
    return nullptr;
}

bool Enemy::AreAllRaftsActive() const {
    for (const engine::GameObject* cellObject : raftParts)
        if (!IsOn(cellObject)) return false;
    return true;
}

void Enemy::IncreaseNumberOfTowers() {
    ++numberOfTowers;
    RefreshDamage();
}

void Enemy::IncreaseNumberOfTents() {
    ++numberOfTents;
    RefreshHealth();
}

// Sets health outright from the current crew, so damage taken earlier is wiped out.
void Enemy::RefreshHealth() {
    stats.health = startHealth + capacity * healthFactor;
}

// Rebuilds damage from the crew alone, which also drops any turret bonus added by StartCombat.
void Enemy::RefreshDamage() {
    stats.damage = startDamage + capacity * damageFactor;
}

// ---------------------------------------------------------------------------------------------
// The reward

bool Enemy::Carries(bool (EnemyRaftPart::*has)() const) const {
    // Asks the cells through the given member test and stops at the first yes. Null entries are
    // passed over, but inactive cells are asked too.
    for (engine::GameObject* cellObject : raftParts)
        if (cellObject && (CellOf(*cellObject).*has)()) return true;
    return false;
}

bool Enemy::FindFan() const {
    return Carries(&EnemyRaftPart::HasFan);
}
bool Enemy::FindMagnet() const {
    return Carries(&EnemyRaftPart::HasMagnet);
}
bool Enemy::FindTent() const {
    return Carries(&EnemyRaftPart::HasTent);
}
bool Enemy::FindTower() const {
    return Carries(&EnemyRaftPart::HasTower);
}
bool Enemy::FindGreenTurret() const {
    return Carries(&EnemyRaftPart::HasGreenTurret);
}
bool Enemy::FindBlueTurret() const {
    return Carries(&EnemyRaftPart::HasBlueTurret);
}
bool Enemy::FindRedTurret() const {
    return Carries(&EnemyRaftPart::HasRedTurret);
}

// Packs the kinds found to the front of the list and draws one with equal chance. A raft with a
// fan and a red turret gives Regular, Fan, Red and a draw from 0 to 2. Regular is always present,
// so the draw never runs over an empty list.
std::string_view Enemy::CalculateReward() {
    const bool found[] = {true,        FindFan(),         FindMagnet(),     FindTent(),
                          FindTower(), FindGreenTurret(), FindBlueTurret(), FindRedTurret()};
    std::array<std::string_view, kRewardKinds.size()> list{};
    int count = 0;
    for (std::size_t i = 0; i < kRewardKinds.size(); ++i)
        if (found[i]) list[static_cast<std::size_t>(count++)] = kRewardKinds[i].kind;
    return list[static_cast<std::size_t>(services().random().Range(0, count))];
}

// A quarter of the counter, rounded up, but at least 2: a count of 9 gives (9 + 3) / 4 = 3, and
// anything from 0 to 8 gives 2.
int Enemy::RewardUnits() const {
    const int quarter = (unitDecreaseCounter + 3) / 4;
    return quarter < 2 ? 2 : quarter;
}

void Enemy::CreateReward() {
    // The values 0 to 4 out of 0 to 9 win, so a piece drops half the time. The crew reward below
    // does not depend on this draw.
    if (services().random().Range(0, 10) <= 4) {
        const std::string_view kind = CalculateReward();
        for (const RewardKind& reward : kRewardKinds)
            if (reward.kind == kind) CallOperation(reward.drop);
    }
    if (currentEnemy) currentEnemy->CreateRewardUnits(RewardUnits());
}

// This and the drops below are reached by name from CreateReward, and pass the request to the
// player's raft, which creates the piece.
void Enemy::CreateFan() {
    if (currentEnemy) currentEnemy->CreateFan();
}
void Enemy::CreateMagnet() {
    if (currentEnemy) currentEnemy->CreateMagnet();
}
void Enemy::CreateTent() {
    if (currentEnemy) currentEnemy->CreateTent();
}
void Enemy::CreateTower() {
    if (currentEnemy) currentEnemy->CreateTower();
}
void Enemy::CreateGreen() {
    if (currentEnemy) currentEnemy->CreateGreenTurret();
}
void Enemy::CreateBlue() {
    if (currentEnemy) currentEnemy->CreateBlueTurret();
}
void Enemy::CreateRed() {
    if (currentEnemy) currentEnemy->CreateRedTurret();
}
void Enemy::CreateRegular() {
    if (currentEnemy) currentEnemy->CreateRegular();
}

// ---------------------------------------------------------------------------------------------
// The fight

void Enemy::StartCombat(engine::GameObject& player) {
    IPlayable* playable = player.GetComponent<IPlayable>();
    if (!playable) {
        services().log().Write(
            "Enemy \"" + gameObject().name() + "\": \"" + player.name() +
            "\" has no player raft to fight; give the raft that starts fights an IPlayable");
        return;
    }
    // Must be set first: manning, turret damage, the win forecast and the tick length all ask
    // currentEnemy for figures.
    currentEnemy = playable;
    // Manning comes before the damage sum because CalculateTurretDamage reads the active turret
    // counts. The bonus is then added before TickTime, so that the tick length and the forecast
    // both include it.
    ActivateTurrets();
    CalculateTurretDamage();
    stats.damage += turretDamage;
    tickTime = FightPace::TickTime(stats.damage, playable->Health(), AmIGoingToWin());
    // Clears a pending start or a running damage loop, so a second StartCombat cannot leave two of
    // them hitting at once.
    CancelInvoke<&Enemy::StartFighting>();
    StopAllCoroutines();
    if (movementController) movementController->StopMoving();
    ActivateUnitFiring(playable->Transform());
    Invoke<&Enemy::StartFighting>(1.0f);
    isInCombat = true;
}

// An enemy mans every turret of a colour when 2n <= C (the player's raft needs 2n < C).
void Enemy::ActivateTurrets() {
    capacityAvailableForTurrets = capacity;
    // The opponent's turret colours decide which of our own are manned first. Under the rule
    // above, a crew of 4 can man two turrets of a colour, since 2 * 2 <= 4; the player's raft
    // would need a fifth member.
    TurretManning::ManAgainst(currentEnemy->GetPriorities(), TurretManning::AllManned::WithJustEnoughCrew,
                              {greenTurrets, redTurrets, blueTurrets, numberOfActiveGreenTurrets,
                               numberOfActiveRedTurrets, numberOfActiveBlueTurrets},
                              {firstPriority, secondPriority, thirdPriority}, capacityAvailableForTurrets,
                              [this](engine::GameObject& turret) { return ActivateTurret(turret); });
}

// Returns false when the object is no turret, which tells ManAgainst that nobody took it.
bool Enemy::ActivateTurret(engine::GameObject& turret) {
    ITurret* gun = turret.GetComponent<ITurret>();
    if (!gun) {
        services().log().Write("Enemy \"" + gameObject().name() + "\": turret \"" + turret.name() +
                               "\" has no turret component, so nobody mans it");
        return false;
    }
    return TurretManning::TakeGunners<EnemyUnit>(*gun, raftParts, currentEnemy->Transform());
}

void Enemy::CalculateTurretDamage() {
    turretDamage = TurretDamage::Calculate(
        baseDamage,
        {currentEnemy->GetPercentOfGreenTurrets(), currentEnemy->GetPercentOfRedTurrets(),
         currentEnemy->GetPercentOfBlueTurrets()},
        {numberOfActiveGreenTurrets, numberOfActiveRedTurrets, numberOfActiveBlueTurrets});
}

void Enemy::StartFighting() {
    // Fixed once per fight; crew lost later does not change the amount of each hit.
    amountPerTick = TurretDamage::AmountPerTick(turretDamage);
    StopCoroutine<&Enemy::DealDamage>();
    StartCoroutine<&Enemy::DealDamage>();
}

// Never ends by itself: it hits at once, waits tickTime and hits again until the coroutine is
// stopped. The opponent is tested on each round because StopCombatAfterWin clears it.
engine::Routine Enemy::DealDamage() {
    for (;;) {
        if (currentEnemy) currentEnemy->TakeDamage(amountPerTick);
        co_await engine::WaitForSeconds(tickTime);
    }
}

void Enemy::TakeDamage(int amount) {
    stats.health -= amount;
    // healthDecreaseCounter is kept from hit to hit within a fight and set back to zero when the
    // fight ends. Crew loss is settled before the death test, so a final blow can cost a member
    // too.
    if (RaftCrew::HitCostsACrewMember(amount, capacity, healthDecreaseCounter)) DeactivateUnit();
    if (stats.health <= 0) Die();
}

void Enemy::DeactivateUnit() {
    // Capacity drops only when a member was really found and removed, which keeps it in step with
    // the crew.
    if (RaftCrew::LoseOne<EnemyUnit>(raftParts)) --capacity;
}

void Enemy::ActivateUnitFiring(const engine::Transform& target) {
    RaftCrew::StartFiring(raftParts, target);
}

void Enemy::DeactivateUnitFiring() {
    RaftCrew::StopFiring(raftParts);
}

void Enemy::DeactivateTurrets() {
    TurretManning::StandDown(greenTurrets, redTurrets, blueTurrets);
}

void Enemy::ResetFightCounters() {
    isInCombat = false;
    numberOfActiveGreenTurrets = 0;
    numberOfActiveRedTurrets = 0;
    numberOfActiveBlueTurrets = 0;
}

void Enemy::StopCombat() {
    CancelInvoke<&Enemy::StartFighting>();
    StopAllCoroutines();
    // The reward is paid while currentEnemy is still in the fight, before it is told that the
    // fight is over.
    CreateReward();
    if (currentEnemy) currentEnemy->StopCombat();
    DeactivateUnitFiring();
    if (movementController) movementController->ContinueMoving();
    DeactivateTurrets();
    ResetFightCounters();
    // Takes back exactly what StartCombat added, so turretDamage must not change during a fight.
    stats.damage -= turretDamage;
    healthDecreaseCounter = 0;
}

void Enemy::Die() {
    // Once: a raft already back in its pool reports nothing again.
    if (!gameObject().activeSelf()) return;
    {
        // The run's event feed; built on the stack, the feed copies what it keeps.
        char line[96];
        // A long name is cut to fit the 96 bytes, and the line still ends properly.
        std::snprintf(line, sizeof line, "enemy destroyed: %s%s", gameObject().name().c_str(),
                      isBoss ? " (boss)" : "");
        runtime().events().Emit(line);
    }
    // Has to precede the clean-up: the reward looks through the cells, and DeactivateTurrets needs
    // the turret lists that are cleared below.
    StopCombat();
    DisableAllExtraUnits();
    DisableAllExtraRafts();
    greenTurrets.clear();
    redTurrets.clear();
    blueTurrets.clear();
    transform().SetLocalPosition(glm::vec3(0.0f));
    const bool controllerOn = gameController && gameController->gameObject().activeSelf();
    if (isBoss) {
        if (controllerOn) gameController->DestroyedBoss();
    } else if (controllerOn && isImportant) {
        gameController->CheckIfBossIsComing(1.0f);
    }
    // Comes last, since the activeSelf test at the top relies on it to turn away later calls.
    gameObject().SetActive(false);
}

// The winner's way out: no reward is paid, and the opponent is forgotten. Damage is rebuilt from
// the surviving crew instead of subtracting the turret bonus, while health stays as the fight left
// it.
void Enemy::StopCombatAfterWin() {
    if (currentNavigationManager) currentNavigationManager->ResetList();
    CancelInvoke<&Enemy::StartFighting>();
    StopAllCoroutines();
    DeactivateUnitFiring();
    if (movementController) movementController->ContinueMoving();
    DeactivateTurrets();
    currentEnemy = nullptr;
    ResetFightCounters();
    RefreshDamage();
    healthDecreaseCounter = 0;
}

const std::vector<std::string>& Enemy::GetPriorities() {
    // Refreshes the three colours first, as turrets may have been added since the last call.
    CheckPriorities();
    priorities.clear();
    priorities.push_back(firstPriority);
    priorities.push_back(secondPriority);
    priorities.push_back(thirdPriority);
    return priorities;
}

void Enemy::CheckPriorities() {
    TurretManning::CheckPriorities(greenTurrets.size(), redTurrets.size(), blueTurrets.size(),
                                   {firstPriority, secondPriority, thirdPriority});
}

std::string_view Enemy::CalculatePriority(std::string_view colour) {
    return TurretManning::CalculatePriority(colour);
}

// The shares count all turrets in the lists, manned or not. The opponent reads them to work out
// its own turret damage.
float Enemy::GetPercentOfGreenTurrets() const {
    return TurretManning::Share(greenTurrets.size(),
                                greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}
float Enemy::GetPercentOfRedTurrets() const {
    return TurretManning::Share(redTurrets.size(),
                                greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}
float Enemy::GetPercentOfBlueTurrets() const {
    return TurretManning::Share(blueTurrets.size(),
                                greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

int Enemy::GetNumberOfAvailableTurrets() const {
    return static_cast<int>(greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

// Forecasts the current fight, with a draw counted as a win; without an opponent the answer is
// false. The two overloads below take any opponent and count a draw as a loss.
bool Enemy::AmIGoingToWin() const {
    if (!currentEnemy) return false;
    return FightPace::AmIGoingToWin({stats.health, stats.damage},
                                    {currentEnemy->Health(), currentEnemy->Damage()}, FightPace::Ties::Win);
}

bool Enemy::AmIGoingToWin(const IPlayable& curEnemy) const {
    return FightPace::AmIGoingToWin({stats.health, stats.damage}, {curEnemy.Health(), curEnemy.Damage()},
                                    FightPace::Ties::Loss);
}

bool Enemy::AmIGoingToWin(const Player& curEnemy) const {
    return FightPace::AmIGoingToWin({stats.health, stats.damage}, {curEnemy.Health(), curEnemy.Damage()},
                                    FightPace::Ties::Loss);
}

// The copied pointers still name the source raft's objects until they are remapped. A new pointer
// field that refers to part of the raft needs a line here, or the copy would act on the source.
void Enemy::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftParts);
    colliderCreator = map.Remap(colliderCreator);
    map.RemapAll(greenTurrets);
    map.RemapAll(redTurrets);
    map.RemapAll(blueTurrets);
    movementController = map.Remap(movementController);
    gameController = map.Remap(gameController);
    currentNavigationManager = map.Remap(currentNavigationManager);
}
