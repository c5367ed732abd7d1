/*
 * Runs a level from its first stage to the win and records the progress. Start picks the level
 * from the saved counter and sets up the map, then StartGame opens a stage. A loss reported
 * through RefreshEnemies(float) either schedules a refill or, once the stage's quota is beaten,
 * creates the boss; DestroyedBoss shows the clear panel, and IncreaseStage opens the next stage or
 * books the win. originalNavigationManagers holds the map's full set of areas, while
 * navigationManagers is used up and refilled from it. SaveManager::instance must exist before
 * Start.
 */
#include "progress/GameController.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>

#include <glm/glm.hpp>

#include "enemy/Enemy.h"
#include "engine/AttributionEvent.h"
#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "meta/UIController.h"
#include "player/Player.h"
#include "progress/LevelSceneManager.h"
#include "progress/Map.h"
#include "progress/NavigationManager.h"
#include "progress/SaveManager.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"

namespace {
// Needs a live SaveManager with a loaded state; neither pointer is checked.
SaveState& Record() {
    return *SaveManager::instance->state;
}

// One line of the run's event feed about the stage in play, as "stage cleared: level 3, stage 2/5"
// (levels and stages counted from 1). Built on the stack: the feed copies what it keeps.
void Announce(GameController& game, const char* what) {
    char line[96];
    std::snprintf(line, sizeof line, "%s: level %d, stage %d/%d", what, game.currentLevel + 1,
                  game.currentStage + 1, game.NumberOfStages());
    game.runtime().events().Emit(line);
}
}  // namespace

const GameController::Level& GameController::CurrentLevel() const {
    // The assert vanishes when NDEBUG is defined, so callers must keep the index in range
    // themselves; Start does so by wrapping the saved level.
    assert(currentLevel >= 0 && currentLevel < static_cast<int>(levels.size()));
    return levels[static_cast<std::size_t>(currentLevel)];
}

const GameController::Stage& GameController::CurrentStage() const {
    const Level& level = CurrentLevel();
    // After the last stage is won, currentStage equals the number of stages, so there is no
    // current stage to ask for.
    assert(currentStage >= 0 && currentStage < static_cast<int>(level.stages.size()));
    return level.stages[static_cast<std::size_t>(currentStage)];
}

int GameController::NumberOfStages() const {
    return static_cast<int>(CurrentLevel().stages.size());
}

void GameController::Start() {
    originalNavigationManagers = navigationManagers;
    spawnPositions = originalSpawnPositions;
    // Room for the two escorts, so that bringing in a boss allocates nothing.
    sideEnemies.reserve(2);
    SaveManager::instance->Load();
    if (levels.empty()) {
        services().log().Write(
            "GameController: the level table is empty; the "
            "scene must list the levels to play");
        return;
    }
    // The stored counter comes from outside the scene (an edited or imported
    // record may hold anything); bring it into the table instead of indexing past
    // it.
    const int saved = Record().numOfCompLevels;
    const int count = static_cast<int>(levels.size());
    // The remainder keeps the sign of the dividend in C++, hence the added count: with 16 levels,
    // 18 gives 2, and -3 gives -3 + 16 = 13.
    currentLevel = ((saved % count) + count) % count;
    if (currentLevel != saved) {
        services().log().Write("GameController: the saved level " + std::to_string(saved) +
                               " is outside the level table; playing level index " +
                               std::to_string(currentLevel));
        // The record holds the level played, so that a win moves on from it and not from the
        // number that was out of the table.
        Record().numOfCompLevels = currentLevel;
    }
    MapSetup();
    uiController->RefreshGemsUI();
    uiController->RefreshCoinsUI();
    uiController->SetLevelUI(currentLevel + 1);
    uiController->SetStagePanels(NumberOfStages());
    uiController->RefreshSpecialOfferButton();
    player->gameObject().GetComponent<Player>()->SetupLevels();
}

// Loads the stage's map into the original lists and the two generators; the working list of areas
// changes only when InitiateStage copies it. Runs before StartGame: from Start for the first
// stage, from IncreaseStage for later ones.
void GameController::MapSetup() {
    Map& map = *maps[static_cast<std::size_t>(CurrentStage().mapNumber)];
    originalSpawnPositions = map.spawnPoints;
    originalNavigationManagers.clear();
    originalNavigationManagers.push_back(map.manager1);
    originalNavigationManagers.push_back(map.manager2);
    originalNavigationManagers.push_back(map.manager3);
    originalNavigationManagers.push_back(map.manager4);
    bossNavigationManager = map.bossManager;
    raftCreator->GetComponent<RaftGenerator>()->SetSpawnPoints(map.raftPositions);
    unitCreator->GetComponent<UnitGenerator>()->SetSpawnPoints(map.unitPositions);
    for (Map* m : maps) m->gameObject().SetActive(false);
    map.gameObject().SetActive(true);
}

void GameController::StartGame() {
    const Stage& stage = CurrentStage();
    // Limits go in first, so that a generator woken here starts with this stage's numbers.
    raftCreator->GetComponent<RaftGenerator>()->SetupMaxNumberOfRafts(stage.maxNumberOfRaftsToSpawn,
                                                                      stage.raftLevel);
    raftCreator->SetActive(true);
    unitCreator->GetComponent<UnitGenerator>()->SetupMaxNumberOfUnits(stage.maxNumberOfUnitsToSpawn);
    unitCreator->SetActive(true);
    uiController->RefreshStage(currentStage, NumberOfStages());
    Announce(*this, "stage started");
    InitiateStage();
}

void GameController::InitiateStage() {
    navigationManagers = originalNavigationManagers;
    // The area nearest the player is left out, so the opening enemies are sent elsewhere; it comes
    // back when SendToFirstArea runs out of areas and refills the list.
    FindClosestNavigationManagerAndRemoveIt();
    numberOfActivatedEnemies = 0;
    ResetStageParameters();
    RefreshEnemies();
}

void GameController::ResetStageParameters() {
    numberOfDestroyedEnemies = 0;
    numberOfBossesActivated = 0;
    numberOfActivatedEnemies = 0;
    uiController->ResetBossBar();
    raftCreator->GetComponent<RaftGenerator>()->ResetNumberOfSpawnedRafts();
}

// Ends the fight but leaves currentStage alone, so the panel still shows the stage just cleared;
// IncreaseStage moves on.
void GameController::DestroyedBoss() {
    Announce(*this, "stage cleared");
    winAudio->Play();
    uiController->OpenStageClearPanel(currentStage, NumberOfStages(), currentLevel);
    DestroySideEnemies();
}

void GameController::IncreaseStage() {
    if (currentStage >= NumberOfStages()) {
        // A second tap on the panel after the win: the level is already counted and
        // saved.
        services().log().Write("GameController: IncreaseStage after the level was won; ignored");
        return;
    }
    // With 3 stages, index 1 becomes 2 and starts the last stage; index 2 becomes 3, which means
    // the level is won and makes a further call stop at the check above.
    ++currentStage;
    if (currentStage < NumberOfStages()) {
        MapSetup();
        uiController->ResetBossBar();
        uiController->RefreshStage(currentStage, NumberOfStages());
        numberOfBossesActivated = 0;
        StartGame();
        return;
    }
    {
        char line[48];
        std::snprintf(line, sizeof line, "level won: level %d", currentLevel + 1);
        runtime().events().Emit(line);
    }
    // Only the record's counter moves on; currentLevel stays, so the lookups and events below
    // still concern the level just won.
    SaveState& record = Record();
    // The counter runs through 0 to 15; the 17th level played is level 0 again.
    if (record.numOfCompLevels <= 14)
        ++record.numOfCompLevels;
    else
        record.numOfCompLevels = 0;
    ++record.numberOfGems;
    const int unlock = CurrentLevel().stages.front().raftLevel;
    // A raftLevel of 4 in the first stage with 3 cards unlocked raises the count to 4 and opens
    // the new-object panel; with 4 or more unlocked, or a raftLevel above 7, the chest opens
    // instead. Either branch saves after the counter and gems have changed.
    if (unlock <= 7 && record.numberOfCardsUnlocked < unlock) {
        record.numberOfCardsUnlocked = unlock;
        SaveManager::instance->Save();
        uiController->OpenNewObjectPanel(unlock);
        SendEventUnlockNewAbility(currentLevel + 1, "win");
    } else {
        SaveManager::instance->Save();
        SendEvent(currentLevel + 1, "win");
        uiController->OpenEndLevelChest();
    }
}

void GameController::Died() {
    Announce(*this, "player down");
    // Losing has to work without the sound or the panel: each is used only if present, and the
    // flag limits the log message to the first such defeat.
    if ((!loseAudio || !uiController) && !reportedDiedWithoutScene_) {
        reportedDiedWithoutScene_ = true;
        const char* missing = !uiController && !loseAudio ? "the stage-fail panel and the lose sound"
                              : !uiController             ? "the stage-fail panel"
                                                          : "the lose sound";
        services().log().Write(std::string("GameController: the player's raft went down without ") + missing +
                               "; give the controller its uiController and loseAudio");
    }
    if (loseAudio) loseAudio->Play();
    if (uiController) uiController->OpenStageFailPanel(currentStage, NumberOfStages(), currentLevel);
}

void GameController::RevivePlayer() {
    Announce(*this, "player revived");
    player->gameObject().SetActive(true);
    player->gameObject().GetComponent<Player>()->Revive();
}

void GameController::OpenChest() {
    uiController->OpenEndLevelChest();
}
void GameController::PlayWinAudio() {
    winAudio->Play();
}
void GameController::PlayLoseAudio() {
    loseAudio->Play();
}
void GameController::PlayWarningAudio() {
    bossWarningAudio->Play();
}

void GameController::SendEvent(int level, std::string_view status) {
    engine::AttributionEvent event(kLevelEventToken);
    event.AddCallbackParameter("level", std::to_string(level));
    event.AddCallbackParameter("status", status);
    event.AddCallbackParameter("time", std::to_string(Record().minutesSpent));
    services().attribution().TrackEvent(event);
}

void GameController::SendEventUnlockNewAbility(int level, std::string_view status) {
    engine::AttributionEvent event(kLevelEventToken);
    event.AddCallbackParameter("level", std::to_string(level));
    event.AddCallbackParameter("place_name", "opening new object");
    event.AddCallbackParameter("status", status);
    event.AddCallbackParameter("time", std::to_string(Record().minutesSpent));
    services().attribution().TrackEvent(event);
}

// The enemy population.

void GameController::RefreshNavigationManagers() {
    navigationManagers = originalNavigationManagers;
}

void GameController::FindClosestNavigationManagerAndRemoveIt() {
    if (navigationManagers.empty()) return;
    const glm::vec3 from = player->position();
    std::size_t closest = 0;
    float closestDistance = glm::distance(from, navigationManagers[0]->transform().position());
    for (std::size_t i = 1; i < navigationManagers.size(); ++i) {
        const float d = glm::distance(from, navigationManagers[i]->transform().position());
        if (d < closestDistance) {
            closest = i;
            closestDistance = d;
        }
    }
    navigationManagers.erase(navigationManagers.begin() + static_cast<std::ptrdiff_t>(closest));
}

// Deals one area per enemy by removing the front entry after use, so areas repeat only once the
// list has run out. With three areas left, the fourth enemy triggers the refill and gets the first
// of the full set.
void GameController::SendToFirstArea(Enemy& enemy, const engine::Transform& from) {
    if (navigationManagers.empty()) RefreshNavigationManagers();
    NavigationManager* area = navigationManagers.front();
    enemy.SetNavigationManager(area);
    if (engine::Transform* point = area->GetFurthestPoint(from))
        enemy.transform().SetPosition(point->position());
    navigationManagers.erase(navigationManagers.begin());
}

// Reuses inactive raft objects until the stage's quota has been sent out. numberOfActivatedEnemies
// counts those sent during the stage, not those afloat: with a quota of 5 and 3 objects, 3 go out
// now and the other 2 wait for calls after losses free an object.
void GameController::RefreshEnemies() {
    const Stage& stage = CurrentStage();
    if (numberOfActivatedEnemies >= stage.numberOfEnemies) return;
    engine::Random& random = services().random();
    for (engine::GameObject* raft : enemies) {
        if (raft->activeSelf()) continue;
        raft->SetActive(true);
        Enemy& enemy = *raft->GetComponent<Enemy>();
        SendToFirstArea(enemy, *player);
        // Range leaves out its upper bound, so 1 is added to reach the maximum: 2 to 4 rafts needs
        // Range(2, 5).
        const int numberOfRafts = random.Range(stage.minNumberOfRafts, stage.maxNumberOfRafts + 1);
        const int numberOfUnits = random.Range(stage.minNumberOfUnits, stage.maxNumberOfUnits + 1);
        enemy.TurnOnRafts(numberOfRafts, stage.raftLevel);
        // Capacity starts from zero because a reused raft may carry the value of its last trip,
        // and health is taken from Capacity only after the units are on: a capacity of 4 gives 20.
        enemy.SetCapacity(0);
        enemy.TurnOnUnits(numberOfUnits);
        enemy.SetDamage(numberOfUnits);
        enemy.SetHealth(5 * enemy.Capacity());
        enemy.SetIsImportant(true);
        raft->SetActive(true);
        ++numberOfActivatedEnemies;
        if (numberOfActivatedEnemies >= stage.numberOfEnemies) return;
    }
}

// Although it shares its name with the refill, a call with a delay reports one destroyed enemy;
// call it once per loss, or the boss comes early.
void GameController::RefreshEnemies(float delay) {
    CheckIfBossIsComing(delay);
}

void GameController::CheckIfBossIsComing(float delay) {
    const Stage& stage = CurrentStage();
    ++numberOfDestroyedEnemies;
    uiController->RefreshBossBar(stage.numberOfEnemies, numberOfDestroyedEnemies);
    // With a quota of 3, the first two losses each schedule a refill after the delay; the third
    // fills the bar and brings the boss.
    if (numberOfDestroyedEnemies < stage.numberOfEnemies) {
        Invoke<static_cast<void (GameController::*)()>(&GameController::RefreshEnemies)>(delay);
        return;
    }
    uiController->RefreshBossBar(1, 1);
    CreateBoss();
}

void GameController::CreateBoss() {
    // Allows one boss per stage: even after it is inactive again, the count blocks another until a
    // stage start clears it.
    if (boss->activeSelf() || numberOfBossesActivated != 0) return;
    const Stage& stage = CurrentStage();
    engine::Random& random = services().random();
    boss->SetActive(true);
    Enemy& bossEnemy = *boss->GetComponent<Enemy>();
    bossEnemy.SetNavigationManager(bossNavigationManager);
    bossNavigationManager->ResetList();
    if (engine::Transform* point = bossNavigationManager->GetFurthestPoint(*player))
        boss->transform().SetPosition(point->position());
    const int numberOfRafts = random.Range(stage.minNumberOfBossRafts, stage.maxNumberOfBossRafts + 1);
    const int numberOfUnits = random.Range(stage.minNumberOfBossUnits, stage.maxNumberOfBossUnits + 1);
    bossEnemy.TurnOnRafts(numberOfRafts, stage.raftLevel);
    bossEnemy.SetCapacity(0);
    bossEnemy.TurnOnUnits(numberOfUnits);
    bossEnemy.SetDamage(numberOfUnits);
    bossEnemy.SetIsImportant(true);
    bossEnemy.SetHealth(5 * bossEnemy.Capacity());
    boss->SetActive(true);
    numberOfBossesActivated = 1;
    Announce(*this, "boss arrived");
    services().haptics().Play(engine::HapticPulse::Success);
    bossWarningAudio->Play();
    uiController->ShowBossAppearsText();

    int escorts = 0;
    // At most two idle rafts become escorts, fewer if the rest are still active. They are left out
    // of numberOfActivatedEnemies, so they do not eat into the quota.
    for (engine::GameObject* raft : enemies) {
        if (escorts == 2) break;
        if (raft->activeSelf()) continue;
        raft->SetActive(true);
        Enemy& escort = *raft->GetComponent<Enemy>();
        SendToFirstArea(escort, boss->transform());
        const int escortRafts = random.Range(1, 3);
        const int escortUnits = random.Range(1, 3);
        escort.StartSetup(escortRafts, escortUnits, stage.raftLevel, false);
        raft->SetActive(true);
        sideEnemies.push_back(&escort);
        ++escorts;
    }
}

void GameController::DestroySideEnemies() {
    for (Enemy* escort : sideEnemies) escort->DieAfterBoss();
    sideEnemies.clear();
}

glm::vec3 GameController::GetNewPosition() {
    // A short list is replaced by the map's full one before choosing; if that is empty too, the
    // player's own position is the fallback.
    if (spawnPositions.size() < 6) RefreshSpawnPositions();
    if (spawnPositions.empty()) {
        services().log().Write("GameController: no spawn positions; give the map its spawn points");
        return player->position();
    }
    return spawnPositions[static_cast<std::size_t>(FindFurthestPositionIndex())]->position();
}

void GameController::RefreshSpawnPositions() {
    spawnPositions = originalSpawnPositions;
}

// Draws at random rather than comparing distances: the first pick more than 70 units from the
// player wins, and after n - 1 misses the last pick is returned however near. With 6 positions
// that is at most 5 draws. An empty list also gives 0, so the caller must rule it out first.
int GameController::FindFurthestPositionIndex() {
    const int n = static_cast<int>(spawnPositions.size());
    if (n <= 1) return 0;
    const glm::vec3 from = player->position();
    int index = 0;
    for (int draw = 0; draw < n - 1; ++draw) {
        index = services().random().Range(0, n);
        if (glm::distance(spawnPositions[static_cast<std::size_t>(index)]->position(), from) > 70.0f)
            return index;
    }
    return index;
}

const engine::OperationTable& GameController::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&GameController::StartGame>("StartGame"),
        engine::Op<&GameController::IncreaseStage>("IncreaseStage"),
        engine::Op<&GameController::DestroyedBoss>("DestroyedBoss"),
        engine::Op<&GameController::Died>("Died"),
        engine::Op<&GameController::RevivePlayer>("RevivePlayer"),
        engine::Op<&GameController::OpenChest>("OpenChest"),
        engine::Op<&GameController::PlayWinAudio>("PlayWinAudio"),
        engine::Op<&GameController::PlayLoseAudio>("PlayLoseAudio"),
        engine::Op<&GameController::PlayWarningAudio>("PlayWarningAudio"),
        engine::Op<static_cast<void (GameController::*)()>(&GameController::RefreshEnemies)>(
            "RefreshEnemies"),
        engine::Op<&GameController::CreateBoss>("CreateBoss"),
        engine::Op<&GameController::DestroySideEnemies>("DestroySideEnemies"),
        engine::Op<&GameController::MapSetup>("MapSetup"),
    };
    return table;
}

void GameController::OnSceneBuilt() {
    // Sizes the lists for the largest map, so later stage changes can copy into existing storage:
    // maps with 20 and 35 spawn points reserve 35. Null maps are skipped.
    std::size_t spawns = 0, rafts = 0, crew = 0;
    for (const Map* m : maps) {
        if (!m) continue;
        spawns = std::max(spawns, m->spawnPoints.size());
        rafts = std::max(rafts, m->raftPositions.size());
        crew = std::max(crew, m->unitPositions.size());
    }
    originalSpawnPositions.reserve(spawns);
    constexpr std::size_t kPatrolAreas = 4;
    // Start first copies the scene's own list here, which may be longer than the four areas of a
    // map.
    originalNavigationManagers.reserve(std::max(kPatrolAreas, navigationManagers.size()));
    navigationManagers.reserve(originalNavigationManagers.capacity());
    if (raftCreator)
        if (auto* generator = raftCreator->GetComponent<RaftGenerator>()) generator->ReserveSpawnPoints(rafts);
    if (unitCreator)
        if (auto* generator = unitCreator->GetComponent<UnitGenerator>()) generator->ReserveSpawnPoints(crew);
}

// Passes the scene pointers, including those in lists, through the map; a new pointer field needs
// its own line here, or a clone keeps pointing at the source's object.
void GameController::OnCloned(const engine::CloneMap& map) {
    raftCreator = map.Remap(raftCreator);
    unitCreator = map.Remap(unitCreator);
    map.RemapAll(enemies);
    player = map.Remap(player);
    boss = map.Remap(boss);
    uiController = map.Remap(uiController);
    sceneManager = map.Remap(sceneManager);
    winAudio = map.Remap(winAudio);
    loseAudio = map.Remap(loseAudio);
    bossWarningAudio = map.Remap(bossWarningAudio);
    map.RemapAll(navigationManagers);
    bossNavigationManager = map.Remap(bossNavigationManager);
    map.RemapAll(maps);
    map.RemapAll(originalSpawnPositions);
    map.RemapAll(originalNavigationManagers);
    map.RemapAll(spawnPositions);
    map.RemapAll(sideEnemies);
}
