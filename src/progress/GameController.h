#pragma once
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

class Enemy;
class LevelSceneManager;
class Map;
class NavigationManager;
class UIController;

/// Runs one level of the level scene: reads the level to play from the record, prepares each
/// stage's map, hands the stage's budgets to the spawners, brings in the stage's enemies and its
/// boss, and reacts to the deaths of the boss and of the player's raft. One per level scene; its
/// counters live as long as the scene, so a restart always begins at stage 0.
///
/// States: waiting (after start-up, until `StartGame`), stage running, boss phase, stage cleared
/// (after `DestroyedBoss`, until `IncreaseStage`), level won, and player down (after `Died`,
/// until `RevivePlayer` or a reload).
class GameController final : public engine::Behaviour<GameController> {
public:
    /// The parameters of one stage.
    struct Stage {
        int minNumberOfRafts = 0;  // cells of each ordinary enemy, first cell included
        int maxNumberOfRafts = 0;
        int minNumberOfUnits = 0;  // crew of each ordinary enemy
        int maxNumberOfUnits = 0;
        int numberOfEnemies = 0;  // ordinary enemies to destroy before the boss; also their total
        int minNumberOfBossRafts = 0;
        int maxNumberOfBossRafts = 0;
        int minNumberOfBossUnits = 0;
        int maxNumberOfBossUnits = 0;
        int maxNumberOfUnitsToSpawn = 0;  // floating units of the stage
        int maxNumberOfRaftsToSpawn = 0;  // floating raft pieces of the stage
        int raftLevel = 0;  // floating-piece table and enemy build; stage 0's also drives unlocking
        int mapNumber = 0;  // index into `maps`
    };
    /// A level: its stages in playing order.
    struct Level {
        std::vector<Stage> stages;
    };

    // Set in the scene.
    engine::GameObject* raftCreator = nullptr;  // carries the RaftGenerator
    engine::GameObject* unitCreator = nullptr;  // carries the UnitGenerator
    /// The pool of ordinary enemy rafts, each carrying an Enemy.
    std::vector<engine::GameObject*> enemies;
    /// The player's raft, carrying the Player.
    engine::Transform* player = nullptr;
    engine::GameObject* boss = nullptr;
    UIController* uiController = nullptr;
    LevelSceneManager* sceneManager = nullptr;
    engine::AudioSource* winAudio = nullptr;
    engine::AudioSource* loseAudio = nullptr;
    engine::AudioSource* bossWarningAudio = nullptr;
    /// The working list of patrol areas; replaced at every stage start.
    std::vector<NavigationManager*> navigationManagers;
    NavigationManager* bossNavigationManager = nullptr;
    std::vector<Map*> maps;
    /// The level table; the saved level counter indexes it.
    std::vector<Level> levels;
    std::vector<engine::Transform*> originalSpawnPositions;

    // Run-time state.
    int currentLevel = 0;
    int currentStage = 0;
    std::vector<NavigationManager*> originalNavigationManagers;
    std::vector<engine::Transform*> spawnPositions;
    int numberOfActivatedEnemies = 0;
    int numberOfDestroyedEnemies = 0;
    int numberOfBossesActivated = 0;
    /// The boss's escorts.
    std::vector<Enemy*> sideEnemies;

    /// Level start-up: reloads the record, picks the level, prepares stage 0's map, refreshes the
    /// UI and hands the saved upgrade levels to the player's raft. The stage waits for `StartGame`.
    void Start() override;

    // The stage cycle.
    /// Shows the current stage's map (and only it) and points the spawners at its positions.
    void MapSetup();
    /// Starts the current stage: spawner budgets, stage counter, first enemies.
    void StartGame();
    void InitiateStage();
    void ResetStageParameters();
    /// The boss is destroyed: the stage-clear panel opens and the escorts leave.
    void DestroyedBoss();
    /// After a cleared stage: the next stage starts at once, or the level is won and saved.
    void IncreaseStage();
    /// The player's raft is destroyed: the lose sound plays and the stage-fail panel opens. A
    /// scene without either says so in the log once and goes on without it.
    void Died();
    /// After a watched continue advert: the raft comes back where it was; the stage goes on.
    void RevivePlayer();
    void OpenChest();
    void PlayWinAudio();
    void PlayLoseAudio();
    void PlayWarningAudio();
    int GetCurrentLevel() const { return currentLevel; }
    /// The level event to the attribution service (level won, nothing unlocked).
    void SendEvent(int level, std::string_view status);
    /// The level event for a win that unlocked a new special kind.
    void SendEventUnlockNewAbility(int level, std::string_view status);

    // The enemy population.
    void RefreshNavigationManagers();
    /// Removes from `navigationManagers` the patrol area nearest to the player (ties: the earlier).
    void FindClosestNavigationManagerAndRemoveIt();
    /// Brings ordinary enemies in from the pool until the stage's quota of activations is used.
    void RefreshEnemies();
    /// The same as `CheckIfBossIsComing(delay)`, for controls and animation events.
    void RefreshEnemies(float delay);
    /// Counts the kill of an important raft; more enemies after `delay` seconds, or the boss.
    void CheckIfBossIsComing(float delay);
    /// The boss and up to two escorts; once per stage.
    void CreateBoss();
    /// The escorts leave the water without a reward.
    void DestroySideEnemies();
    /// A spawn position far from the player, from a working copy of the map's spawn points.
    glm::vec3 GetNewPosition();
    void RefreshSpawnPositions();
    int FindFurthestPositionIndex();

    /// The current level's stage list and the current stage.
    const Level& CurrentLevel() const;
    const Stage& CurrentStage() const;
    int NumberOfStages() const;

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
    /// Room for the largest map's spawn points and patrol areas, taken at every stage's start.
    void OnSceneBuilt() override;

    /// The attribution token of level results.
    static constexpr std::string_view kLevelEventToken = "p3ry6g";

private:
    /// A death without its panel or sound is reported once, not at every death.
    bool reportedDiedWithoutScene_ = false;
    /// Takes the first area of `navigationManagers` (refilled when empty) for `enemy`, puts the raft
    /// at the area's point farthest from `from` and removes the area from the list.
    void SendToFirstArea(Enemy& enemy, const engine::Transform& from);
};
