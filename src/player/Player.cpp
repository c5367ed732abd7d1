/*
 * Runs the player's raft from scene start through growth, fights, death and revival. Health and
 * damage are recomputed from bases captured at start, crew count and per-crew factors, then pushed
 * to the label. Touching an enemy cell leads from OnTriggerEnter to StartCombat, which mans
 * turrets, fixes the tick time and schedules StartFighting, whose DealDamage routine then hits the
 * enemy until currentEnemy is null. A fight closes through StopCombat when won or Die when lost,
 * and both undo what StartCombat set up. Turret, crew and pacing arithmetic is delegated to shared
 * helpers that work on this raft's lists and counters.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/IEnemy.h"
#include "core/ITurret.h"
#include "core/StringManager.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "meta/StatsCanvas.h"
#include "player/CameraController.h"
#include "player/PlayerMovement.h"
#include "player/Unit.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"
#include "raft/ColliderCreator.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftCrew.h"
#include "raft/RaftPart.h"
#include "raft/TurretManning.h"
#include "spawning/FloatingUnit.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"
#include "weapons/FightPace.h"
#include "weapons/TurretDamage.h"

namespace {

// Truncates toward zero like a plain conversion, but saturates instead of overflowing when a tampered record
// carries absurd upgrade levels.
int TruncToInt(float value) {
    // The negated comparison is also true for NaN, so NaN ends up at the int minimum instead of
    // reaching the cast, where it would be undefined behaviour.
    if (!(value > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    // The int maximum has no exact float form and rounds up to 2147483648, so equality must
    // saturate too. The next float below it, 2147483520, fits an int and passes to the cast.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

void PlayIfSet(engine::AudioSource* audio) {
    if (audio) audio->Play();
}

void StopIfSet(engine::AudioSource* audio) {
    if (audio) audio->Stop();
}

bool IsOn(const engine::GameObject* o) {
    return o && o->activeSelf();
}

// Null stands for three cases alike: no object, an inactive cell, or a cell without a RaftPart.
// Callers need one test to skip them all.
RaftPart* CellOf(engine::GameObject* cell) {
    return IsOn(cell) ? cell->GetComponent<RaftPart>() : nullptr;
}

}  // namespace

// Lists the members this class hands to Invoke and StartCoroutine, under their names. The table is
// a function-local static, built on the first call and shared by all players.
const engine::OperationTable& Player::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Player::StartFighting>("StartFighting"), engine::Op<&Player::DealDamage>("DealDamage"),
        engine::Op<&Player::ReturnBattleZoomInPoint>("ReturnBattleZoomInPoint")};
    return table;
}

engine::Transform& Player::Transform() const {
    return transform();
}

void Player::Awake() {
    ReserveRoom();
}

void Player::OnSceneBuilt() {
    ReserveRoom();
}

// Runs from both Awake and OnSceneBuilt. Reserving never shrinks a vector or touches its elements,
// so the repeat costs nothing, and the second call uses the size raftParts has by then.
void Player::ReserveRoom() {
    // The fight's knocked-off crew is recorded here; room for a full raft's worth up front.
    createdUnits.reserve(64);
    ReserveFightLists(raftParts.size());
}

void Player::Start() {
    CountRaftParts();
    if (colliderCreator) colliderCreator->UpdateCollider();
    // A provisional pace taken from the fire rate; StartCombat replaces it with one worked out for
    // the opponent.
    tickTime = 1.0f / stats.rateOfFire;
    // The bases must be taken before the two refreshes below, because those overwrite stats with
    // base plus crew bonus. Taken afterwards, the crew bonus would be counted twice. With health
    // 50, one crew member and a factor of 5, the raft starts at 55.
    startHealth = stats.health;
    startDamage = stats.damage;
    RefreshHealth();
    RefreshDamage();
}

void Player::OnEnable() {
    if (!statsCanvas) return;
    statsCanvas->gameObject().SetActive(true);
    statsCanvas->GenerateName();
}

void Player::OnDisable() {
    if (statsCanvas) statsCanvas->gameObject().SetActive(false);
}

// Passes the raft's object and component pointers through the clone map so that the copy works
// with its own cells, turrets and helpers. A new pointer field that refers into the cloned
// hierarchy needs a line here, or the copy keeps acting on the source's object.
void Player::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftParts);
    map.RemapAll(createdUnits);
    map.RemapAll(greenTurrets);
    map.RemapAll(redTurrets);
    map.RemapAll(blueTurrets);
    colliderCreator = map.Remap(colliderCreator);
    movementController = map.Remap(movementController);
    cameraController = map.Remap(cameraController);
    battleZoomInPoint = map.Remap(battleZoomInPoint);
    raftGenerator = map.Remap(raftGenerator);
    statsCanvas = map.Remap(statsCanvas);
    gameController = map.Remap(gameController);
    // The loop walks the addresses of the fields, not their values, so that the assignment writes
    // back into the members.
    for (engine::AudioSource** audio : {&raftPickupAudio, &unitPickupAudio, &explosionAudio, &shoot1Audio,
                                        &shoot2Audio, &shoutAudio, &cannotCollectUnitAudio, &loseAudio})
        *audio = map.Remap(*audio);
}

void Player::Revive() {
    services().haptics().Play(engine::HapticPulse::RigidImpact);
    if (movementController) movementController->ContinueMoving();
    gameObject().SetActive(true);
    // Death leaves this flag set, and OnTriggerEnter starts no fight while it is set.
    isInCombat = false;
    // The crew has to be back before the refreshes, since both figures are computed from capacity.
    if (deactivatedUnitsCounter != 0) ReviveUnits();
    RefreshHealth();
    RefreshDamage();
}

// Slots in a cell's unit list must be non-null, while entries of raftParts may be null. If the
// active cells run out of inactive slots first, fewer members return and the remainder is dropped,
// because the counter is cleared on both ways out.
void Player::ReviveUnits() {
    int revived = 0;
    for (engine::GameObject* cell : raftParts) {
        if (!cell || !cell->activeSelf()) continue;
        RaftPart* part = cell->GetComponent<RaftPart>();
        if (!part) continue;
        for (engine::GameObject* slot : part->units) {
            if (!slot->activeSelf()) {
                // A slot nobody held yet shows no character: the newcomer takes the first, or it would
                // stand invisible, never fire and never finish a death.
                Unit* unit = slot->GetComponent<Unit>();
                if (unit && !unit->GetCharacter()) unit->TurnOnCharacter(1);
                slot->SetActive(true);
                // Capacity rises together with the slot, keeping the crew count equal to what the
                // later refreshes should pay for.
                ++capacity;
                ++revived;
            }
            if (revived >= deactivatedUnitsCounter) {
                deactivatedUnitsCounter = 0;
                return;
            }
        }
    }
    deactivatedUnitsCounter = 0;
}

void Player::SetupLevels() {
    // Without a record the level fields keep their present values and the movement is not told a
    // fan level.
    if (!SaveManager::instance || !SaveManager::instance->state) {
        services().log().Write(
            "Player: no saved record to take the upgrade levels "
            "from; keeping level 0");
        return;
    }
    const SaveState& saved = *SaveManager::instance->state;
    greenWeaponLevel = saved.greenLevel;
    redWeaponLevel = saved.redLevel;
    blueWeaponLevel = saved.blueLevel;
    fanLevel = saved.fanLevel;
    towerLevel = saved.towerLevel;
    tentLevel = saved.tentLevel;
    // The fan level is passed on at once. Tent and tower levels change nothing until
    // RefreshHealthFactor and RefreshDamageFactor run, followed by RefreshHealth and
    // RefreshDamage.
    if (movementController) movementController->SetupFanLevel(fanLevel);
}

// The new cell must already be active, or the count misses it. Because the refresh recomputes
// health from the base, attaching a cell this way also heals the raft.
void Player::CreateNewRaft(std::string_view raftNumber) {
    CountRaftParts();
    if (colliderCreator) colliderCreator->UpdateCollider();
    if (cameraController) cameraController->CheckIfCameraNeedsToMove(raftNumber);
    availableCapacity += 4;
    RefreshHealth();
    RefreshDamage();
    if (movementController) movementController->RefreshSpeed(numberOfFans);
}

// Damage already taken stays, since health is not recomputed here.
void Player::CreateNewRaft() {
    CountRaftParts();
    if (colliderCreator) colliderCreator->UpdateCollider();
    availableCapacity += 4;
    if (movementController) movementController->RefreshSpeed(numberOfFans);
}

// A player's cell never goes off again, so counting at the start and after each growth keeps it current.
void Player::CountRaftParts() {
    numberOfRaftParts = 0;
    for (const engine::GameObject* cell : raftParts) numberOfRaftParts += IsOn(cell) ? 1 : 0;
}

RaftPart* Player::GetActiveAndAvailableNeighbour() const {
    for (engine::GameObject* cell : raftParts) {
        if (!cell || !cell->activeSelf()) continue;
        RaftPart* part = cell->GetComponent<RaftPart>();
        if (part && !part->CheckIfRaftIsFull()) return part;
    }
    return nullptr;
}

void Player::CreatedNewFloatingUnit(engine::GameObject& floatingUnit) {
    createdUnits.push_back(&floatingUnit);
}

// Assigns rather than adds, so repeated calls give the same result. With base 50, four crew
// members and a factor of 5, health becomes 70 whatever it was before.
void Player::RefreshHealth() {
    stats.health = startHealth + capacity * healthFactor;
    RefreshHealthStats();
}

// The result holds no turret bonus. Called during a fight, it would wipe the bonus StartCombat
// added to stats.damage.
void Player::RefreshDamage() {
    stats.damage = startDamage + capacity * damageFactor;
    RefreshDamageStats();
}

void Player::RefreshHealthFactor() {
    const float bonus = (0.5f * static_cast<float>(tentLevel) + 1.0f) * static_cast<float>(numberOfTents);
    // Three tents at level 1 give (0.5 + 1) × 3 = 4.5, cut to 4, so the factor is 9. The inner
    // limit keeps the addition of 5 from overflowing, and the outer one holds the factor at 5 if
    // the bonus is negative.
    healthFactor = std::max(5, 5 + std::min(TruncToInt(bonus), std::numeric_limits<int>::max() - 5));
}

void Player::RefreshDamageFactor() {
    const float factor =
        (0.5f * (static_cast<float>(towerLevel) + 1.0f) + 1.0f) * static_cast<float>(numberOfTowers);
    // One tower at level 2 gives 0.5 × 3 + 1 = 2.5, cut to 2. With no towers the product is 0 and
    // the factor is raised to 1, replacing whatever value the scene had set.
    damageFactor = std::max(1, TruncToInt(factor));
}

void Player::RefreshHealthStats() {
    if (statsCanvas) statsCanvas->RefreshHealth(stats.health);
}

void Player::RefreshDamageStats() {
    if (statsCanvas) statsCanvas->RefreshDamage(stats.damage);
}

// Draws one random number per call, so two rewards in a row normally land at different x. Height
// is fixed at 0. Without a bounding box the size is zero, which leaves x at the raft's own and z
// one unit behind its position.
glm::vec3 Player::RewardPosition() {
    glm::vec3 size(0.0f);
    if (colliderCreator && colliderCreator->m_collider) size = colliderCreator->m_collider->size();
    const glm::vec3 scale = transform().localScale();
    const glm::vec3 position = transform().position();
    const float halfWidth = size.x * scale.x;
    const float x = position.x + services().random().Range(-halfWidth, halfWidth);
    const float z = position.z + (size.z * scale.z - 1.0f);
    return {x, 0.0f, z};
}

void Player::CreateRegular() {
    // Tested before RewardPosition, so a raft without a spawner consumes no random number; the
    // sibling methods follow the same order.
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnRegularRaft(p.x, p.y, p.z);
}

void Player::CreateMagnet() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnMagnetRaft(p.x, p.y, p.z);
}

void Player::CreateFan() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnFanRaft(p.x, p.y, p.z);
}

void Player::CreateTower() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnTowerRaft(p.x, p.y, p.z);
}

void Player::CreateTent() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnTentRaft(p.x, p.y, p.z);
}

void Player::CreateGreenTurret() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnGreenTurretRaft(p.x, p.y, p.z);
}

void Player::CreateBlueTurret() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnBlueTurretRaft(p.x, p.y, p.z);
}

void Player::CreateRedTurret() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnRedTurretRaft(p.x, p.y, p.z);
}

void Player::AddNewTurret(engine::GameObject& turret) {
    TurretManning::AddNewTurret(turret, greenTurrets, redTurrets, blueTurrets);
}

float Player::GetPercentOfGreenTurrets() const {
    return TurretManning::Share(greenTurrets.size(),
                                greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

float Player::GetPercentOfRedTurrets() const {
    return TurretManning::Share(redTurrets.size(),
                                greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

float Player::GetPercentOfBlueTurrets() const {
    return TurretManning::Share(blueTurrets.size(),
                                greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

void Player::PlayRaftPickupAudio() {
    PlayIfSet(raftPickupAudio);
}
void Player::PlayUnitPickupAudio() {
    PlayIfSet(unitPickupAudio);
}
void Player::PlayExplosionAudio() {
    PlayIfSet(explosionAudio);
}
void Player::PlayCannotCollectUnitAudio() {
    PlayIfSet(cannotCollectUnitAudio);
}
void Player::PlayLoseAudio() {
    PlayIfSet(loseAudio);
}

// ---------------------------------------------------------------------------------------------
// The fight

void Player::OnTriggerEnter(engine::Collider& other) {
    // The tag to compare with lives in the string manager, so no fight can begin until that
    // exists.
    const StringManager* strings = StringManager::instance;
    if (!strings) return;
    engine::GameObject& touched = other.gameObject();
    if (touched.tag() != strings->raftPartTag) return;
    EnemyRaftPart* cell = touched.GetComponent<EnemyRaftPart>();
    IEnemy* opponent = cell ? cell->Opponent() : nullptr;
    if (!opponent) return;
    // The raft also hears what the triggers on its cells touch; a magnet's range reaching an enemy
    // from afar is no boarding.
    if (!TouchesHull(other)) return;
    // Both sides must be free. A raft overlaps several enemy cells in one boarding, and this test
    // keeps the later contacts from starting the fight again.
    if (!opponent->IsInCombat() && !isInCombat) StartCombat(*opponent);
}

bool Player::TouchesHull(const engine::Collider& other) const {
    const engine::Bounds theirs = other.bounds();
    // When the bounding box is present and enabled it decides alone. The cell colliders are
    // consulted only without it, and there one overlapping cell is enough.
    if (colliderCreator && colliderCreator->m_collider && colliderCreator->m_collider->enabled())
        return colliderCreator->m_collider->bounds().Intersects(theirs);
    for (engine::GameObject* cell : raftParts) {
        if (!IsOn(cell)) continue;
        const engine::Collider* hull = cell->GetComponent<engine::Collider>();
        if (hull && hull->enabled() && hull->bounds().Intersects(theirs)) return true;
    }
    return false;
}

// The order matters throughout. The enemy must be stored first because the turret, damage and win
// calculations read it, the turrets must be manned before their damage is worked out, and the
// bonus must be in stats.damage before the tick time and win estimate use it.
void Player::StartCombat(IEnemy& enemy) {
    services().haptics().Play(engine::HapticPulse::Warning);
    currentEnemy = &enemy;
    ActivateTurrets();
    CalculateTurretDamage();
    stats.damage += turretDamage;
    RefreshDamageStats();
    tickTime = FightPace::TickTime(stats.damage, enemy.Health(), AmIGoingToWin());
    // Hits can take the crew down to one member, so a raft entering with 6 can lose 5, and that is
    // how many Revive may restore.
    deactivatedUnitsCounter = capacity - 1;
    // Clears a delayed start or damage routine left from before, so that a single one drives this
    // fight.
    CancelInvoke<&Player::StartFighting>();
    StopCoroutine<&Player::DealDamage>();
    if (movementController) movementController->StopMoving();
    ActivateUnitFiring(enemy.Transform());
    const bool turretsManned =
        numberOfActiveGreenTurrets > 0 || numberOfActiveRedTurrets > 0 || numberOfActiveBlueTurrets > 0;
    // StartFighting is what starts the damage, so this delay is the pause between contact and the
    // first hit.
    Invoke<&Player::StartFighting>(turretsManned ? 2.0f : 1.0f);
    // Called once this raft's damage includes the turret bonus, so an enemy reading it gets the
    // fighting figure.
    enemy.StartCombat(gameObject());
    ZoomInOnBattle(enemy.Transform());
    isInCombat = true;
    StartPlayingShootAudio();
    RefreshHealthStats();
    RefreshDamageStats();
}

// The player's raft mans every turret of a colour only when 2n < C (an enemy needs 2n <= C).
void Player::ActivateTurrets() {
    // Gunners are budgeted from a separate copy of the crew count. With 7 crew, 3 turrets of one
    // colour satisfy 6 < 7 and all are manned; with 6 crew they do not, and the per-turret limit
    // applies.
    capacityAvailableForTurrets = capacity;
    TurretManning::ManAgainst(currentEnemy->GetPriorities(), TurretManning::AllManned::WithCrewToSpare,
                              {greenTurrets, redTurrets, blueTurrets, numberOfActiveGreenTurrets,
                               numberOfActiveRedTurrets, numberOfActiveBlueTurrets},
                              {firstPriority, secondPriority, thirdPriority}, capacityAvailableForTurrets,
                              [this](engine::GameObject& turret) { return ActivateTurret(turret); });
}

// Returning false means the turret stays unmanned. Capacity is not lowered here, so crew members
// serving a gun still count towards health and damage.
bool Player::ActivateTurret(engine::GameObject& turret) {
    ITurret* gun = turret.GetComponent<ITurret>();
    if (!gun) {
        services().log().Write("Player: turret \"" + turret.name() +
                               "\" has no turret component, so nobody mans it; give it a GreenTurret, "
                               "BlueTurret or RedTurret");
        return false;
    }
    return TurretManning::TakeGunners<Unit>(*gun, raftParts, currentEnemy->Transform());
}

// Needs currentEnemy and the manned-turret counts to be set already. The three groups must all run
// green, red, blue; the level fields are declared in a different order in the class, so take care
// when editing.
void Player::CalculateTurretDamage() {
    turretDamage = TurretDamage::Calculate(
        baseDamage,
        {currentEnemy->GetPercentOfGreenTurrets(), currentEnemy->GetPercentOfRedTurrets(),
         currentEnemy->GetPercentOfBlueTurrets()},
        {numberOfActiveGreenTurrets, numberOfActiveRedTurrets, numberOfActiveBlueTurrets},
        {greenWeaponLevel, redWeaponLevel, blueWeaponLevel});
}

// With no enemy the answer is false. StartCombat asks after adding the turret bonus, so the
// estimate covers full fighting strength.
bool Player::AmIGoingToWin() const {
    if (!currentEnemy) return false;
    return FightPace::AmIGoingToWin({stats.health, stats.damage},
                                    {currentEnemy->Health(), currentEnemy->Damage()}, FightPace::Ties::Win);
}

void Player::StartFighting() {
    // The amount is fixed once per fight. Turret damage changed later has no effect until
    // StartFighting runs again.
    amountPerTick =
        isTraining ? TurretDamage::kTrainingAmountPerTick : TurretDamage::AmountPerTick(turretDamage);
    // Stopping first means a repeated call restarts the ticks instead of running two routines that
    // would double the damage.
    StopCoroutine<&Player::DealDamage>();
    StartCoroutine<&Player::DealDamage>();
}

engine::Routine Player::DealDamage() {
    // The enemy is looked up again after every wait, because a hit or something during the pause
    // may have ended the fight and cleared the pointer. Nothing touches it between the hit and
    // this test.
    while (currentEnemy) {
        currentEnemy->TakeDamage(amountPerTick);
        co_await engine::WaitForSeconds(tickTime);
    }
}

// The full amount comes off health; armour plays no part. The helper is given
// healthDecreaseCounter, which carries damage progress from one hit to the next until StopCombat
// resets it.
void Player::TakeDamage(int amount) {
    stats.health -= amount;
    if (RaftCrew::HitCostsACrewMember(amount, capacity, healthDecreaseCounter)) DeactivateUnit();
    // Crew loss is settled before death, so the last hit can leave a member mid-death, which
    // StopCombatAfterDeath then clears away.
    if (stats.health <= 0) Die();
    RefreshHealthStats();
}

void Player::DeactivateUnit() {
    // The count falls only when a member was really found to lose, which keeps capacity in step
    // with the deck.
    if (RaftCrew::LoseOne<Unit>(raftParts)) --capacity;
}

void Player::ActivateUnitFiring(const engine::Transform& target) {
    RaftCrew::StartFiring(raftParts, target);
}

void Player::DeactivateUnitFiring() {
    RaftCrew::StopFiring(raftParts);
}

void Player::DeactivateTurrets() {
    TurretManning::StandDown(greenTurrets, redTurrets, blueTurrets);
}

// Places the zoom point halfway between the rafts in x and z and keeps its own height. With the
// raft at x 2 and the enemy at x 10 it goes to 6. It is moved before the battle camera is switched
// on.
void Player::ZoomInOnBattle(const engine::Transform& enemy) {
    if (battleZoomInPoint) {
        const glm::vec3 theirs = enemy.position();
        const glm::vec3 ours = transform().position();
        battleZoomInPoint->SetPosition(
            {(theirs.x + ours.x) / 2.0f, battleZoomInPoint->position().y, (theirs.z + ours.z) / 2.0f});
    }
    if (cameraController) cameraController->TurnOnBattleCamera();
}

void Player::ZoomOutOnBattle() {
    if (cameraController) cameraController->TurnOffBattleCamera();
    // The point stays at the midpoint for 1.5 seconds after the battle camera is turned off, then
    // returns to the raft.
    Invoke<&Player::ReturnBattleZoomInPoint>(1.5f);
}

void Player::ReturnBattleZoomInPoint() {
    if (battleZoomInPoint) battleZoomInPoint->SetLocalPosition(glm::vec3(0.0f));
}

void Player::StartPlayingShootAudio() {
    PlayIfSet(shoot1Audio);
    PlayIfSet(shoutAudio);
    PlayIfSet(shoot2Audio);
}

void Player::StopPlayingShootAudio() {
    StopIfSet(shoot1Audio);
    StopIfSet(shoot2Audio);
    StopIfSet(shoutAudio);
}

void Player::Die() {
    // Once: a raft already off the water is not beaten again.
    if (!gameObject().activeSelf()) return;
    // The controller is told first, while the raft is still active and currentEnemy still points
    // at the winner.
    if (gameController) gameController->Died();
    StopCombatAfterDeath();
    PlayLoseAudio();
    // Comes last, since this is the state the test at the top relies on to ignore a second death.
    gameObject().SetActive(false);
}

// Unlike StopCombat, this keeps deactivatedUnitsCounter and isInCombat, because Revive reads the
// first and clears the second.
void Player::StopCombatAfterDeath() {
    CancelInvoke<&Player::StartFighting>();
    StopCoroutine<&Player::DealDamage>();
    DeactivateUnitFiring();
    ZoomOutOnBattle();
    DeactivateTurrets();
    // The enemy has to hear of its win before the pointer is cleared on the next line.
    if (currentEnemy) currentEnemy->StopCombatAfterWin();
    currentEnemy = nullptr;
    numberOfActiveGreenTurrets = 0;
    numberOfActiveRedTurrets = 0;
    numberOfActiveBlueTurrets = 0;
    // Takes back exactly what StartCombat added, so the raft does not carry the bonus beyond the
    // fight.
    stats.damage -= turretDamage;
    // The lost crew can return through Revive, so their floating copies go back to the pool; left
    // on the water, they could be collected as extra crew. The list is then emptied so that it
    // holds no pooled objects.
    for (engine::GameObject* unit : createdUnits)
        if (FloatingUnit* floating = unit->GetComponent<FloatingUnit>()) floating->ReturnToPool();
    createdUnits.clear();
    // A crew member still playing its death would freeze with the raft and come back alive, uncounted, when
    // the raft returns: it goes overboard now, and its slot is free for the revive.
    for (engine::GameObject* cellObject : raftParts) {
        RaftPart* cell = CellOf(cellObject);
        if (!cell) continue;
        for (engine::GameObject* slot : cell->units) {
            const Unit* unit = IsOn(slot) ? slot->GetComponent<Unit>() : nullptr;
            // ReviveUnits fills inactive slots only, so a dying member left active would block its
            // place.
            if (unit && unit->Died()) slot->SetActive(false);
        }
    }
}

// The crew lost stays lost, but health is refilled for those left: a raft that entered with 6
// members and kept 4 ends at 50 + 4 × 5 = 70, not 80, with base 50 and factor 5.
void Player::StopCombat() {
    CancelInvoke<&Player::StartFighting>();
    StopCoroutine<&Player::DealDamage>();
    if (movementController) movementController->ContinueMoving();
    StopPlayingShootAudio();
    DeactivateUnitFiring();
    ZoomOutOnBattle();
    DeactivateTurrets();
    healthDecreaseCounter = 0;
    currentEnemy = nullptr;
    isInCombat = false;
    numberOfActiveGreenTurrets = 0;
    numberOfActiveRedTurrets = 0;
    numberOfActiveBlueTurrets = 0;
    stats.damage -= turretDamage;
    RefreshHealth();
    RefreshDamage();
    // Members lost in a won fight are not owed to a later revive.
    deactivatedUnitsCounter = 0;
    // The crew knocked overboard in a won fight stay on the water to be picked up.
    createdUnits.clear();
}

void Player::RestartAfterDeath() {
    gameObject().SetActive(true);
    currentEnemy = nullptr;
}

void Player::CreateRewardUnits(int number) {
    UnitGenerator* generator = UnitGenerator::instance1;
    if (!generator) return;
    glm::vec3 size(0.0f);
    if (colliderCreator && colliderCreator->m_collider) size = colliderCreator->m_collider->size();
    const glm::vec3 scale = transform().localScale();
    const glm::vec3 position = transform().position();
    const float halfWidth = size.x * scale.x;
    const float edge = size.z * scale.z - 1.0f;
    // A number of zero or less creates nothing.
    for (int i = 0; i < number; ++i) {
        const float x = position.x + services().random().Range(-halfWidth, halfWidth);
        // Integer division sends the odd unit to the back: of 5 units, 2 go in front and 3 behind.
        const float z = i < number / 2 ? position.z + edge : position.z - edge;
        generator->CreateUnitAfterBattle({x, 0.0f, z});
    }
}

const std::vector<std::string>& Player::GetPriorities() {
    // The same member list is refilled on each call, so it must be emptied first or it would grow
    // by three entries every time.
    priorities.clear();
    priorities.push_back(firstPriority);
    priorities.push_back(secondPriority);
    priorities.push_back(thirdPriority);
    return priorities;
}

// Overwrites the same three fields that ActivateTurrets hands to the manning helper, so
// GetPriorities reports whichever of the two ran last.
void Player::CheckPriorities() {
    TurretManning::CheckPriorities(greenTurrets.size(), redTurrets.size(), blueTurrets.size(),
                                   {firstPriority, secondPriority, thirdPriority});
}

std::string_view Player::CalculatePriority(std::string_view colour) {
    return TurretManning::CalculatePriority(colour);
}
