/*
 * Moves the game from one scene to another and saves progress on the way. The two loading-screen
 * methods only set animator triggers; the loads themselves are separate operations, exposed by
 * name in the operation table. The next scene follows from the active scene's name and the saved
 * record, whose tutorial flags are updated in the same step. Saving therefore comes after that
 * choice and before the load.
 */
#include "progress/LevelSceneManager.h"

#include <string>

#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/InstallAttributionService.h"
#include "engine/Runtime.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"

namespace {
// A missing `SaveManager` is logged through the calling component and does not stop the scene
// change.
void SaveProgress(engine::Component& from) {
    if (SaveManager::instance)
        SaveManager::instance->Save();
    else
        from.services().log().Write(
            "LevelSceneManager: no SaveManager is alive, "
            "so progress was not saved");
}
}  // namespace

void LevelSceneManager::ShowLoadingScreenNext() {
    if (enemyArrowHolder) enemyArrowHolder->SetActive(false);
    if (joystick) joystick->SetActive(false);
    m_animator->SetTrigger("LoadNext");
}

void LevelSceneManager::ShowLoadingScreenReload() {
    if (gameController)
        SendEvent(gameController->GetCurrentLevel() + 1, "lose");
    else
        services().log().Write(
            "LevelSceneManager: no GameController in this scene, so the lost level is not reported");
    m_animator->SetTrigger("Reload");
}

// Leaving a tutorial marks it finished in `record`, so calling this has a lasting effect. The
// returned view is either a literal or `activeScene` itself, so the caller must keep that text
// alive or copy the result.
std::string_view LevelSceneManager::NextSceneName(std::string_view activeScene, SaveState& record) {
    if (activeScene == "Training") {
        record.didFinishTraining = true;
        return "Level";
    }
    if (activeScene == "Shop Tutorial") {
        record.didFinishShopTutorial = true;
        return "Level";
    }
    if (activeScene == "Training 1") {
        record.didFinishGreenWeaponTutorial = true;
        return "Shop Tutorial";
    }
    if (activeScene == "Training 2") {
        record.didFinishBlueWeaponTutorial = true;
        return "Level";
    }
    if (activeScene == "Training 3") {
        record.didFinishRedWeaponTutorial = true;
        return "Level";
    }
    // Any other scene is the level scene: a weapon tutorial once after the first,
    // fourth and seventh completed level, otherwise the level scene again.
    const int n = record.numOfCompLevels;
    // The counts are compared exactly: with 4 completed levels and the blue flag unset the result
    // is "Training 2", but at 5 that tutorial is no longer offered.
    if (n == 1 && !record.didFinishGreenWeaponTutorial) return "Training 1";
    if (n == 4 && !record.didFinishBlueWeaponTutorial) return "Training 2";
    if (n == 7 && !record.didFinishRedWeaponTutorial) return "Training 3";
    return activeScene;
}

void LevelSceneManager::LoadNextScene() {
    // Copied: the name belongs to the scene that the load replaces.
    const std::string active = runtime().activeSceneName();
    // Without a `SaveManager` this stays the active scene, which is then loaded again.
    std::string next = active;
    if (SaveManager::instance) next = std::string(NextSceneName(active, *SaveManager::instance->state));
    // A tutorial this build does not hold (a build made without it): go on to the level scene (the
    // next level) rather than stay behind the loading screen. Its flag stays unset, as it was not
    // played.
    if (!runtime().HasScene(next)) {
        const std::string fallback = runtime().HasScene("Level") ? std::string("Level") : active;
        services().log().Write("LevelSceneManager: there is no scene \"" + next + "\" to load; loading \"" +
                               fallback + "\" instead");
        next = fallback;
    }
    // Must follow `NextSceneName`, so that a tutorial flag it has just set is in the record when
    // it is saved.
    SaveProgress(*this);
    runtime().LoadScene(next);
}

void LevelSceneManager::ReloadScene() {
    SaveProgress(*this);
    runtime().LoadScene(runtime().activeSceneName());
}

void LevelSceneManager::SendEvent(int level, std::string_view status) {
    // Without a `SaveManager` the time is reported as 0 and the event is still sent.
    const int minutes = SaveManager::instance ? SaveManager::instance->state->minutesSpent : 0;
    const engine::EventParameters values{
        {"level", std::to_string(level)}, {"status", std::string(status)}, {"time", std::to_string(minutes)}};
    services().installAttribution().SendEvent("progress", values);
}

const engine::OperationTable& LevelSceneManager::Operations() const {
    // Built once, on the first call, and shared by all instances. The strings are the names under
    // which the methods are found, so they must stay in step with whatever refers to them.
    static const engine::OperationTable table{
        engine::Op<&LevelSceneManager::ShowLoadingScreenNext>("ShowLoadingScreenNext"),
        engine::Op<&LevelSceneManager::ShowLoadingScreenReload>("ShowLoadingScreenReload"),
        engine::Op<&LevelSceneManager::LoadNextScene>("LoadNextScene"),
        engine::Op<&LevelSceneManager::ReloadScene>("ReloadScene"),
    };
    return table;
}

// Passes each scene reference through the clone map; a newly added reference member needs its own
// line here, or the copy keeps the source's pointer.
void LevelSceneManager::OnCloned(const engine::CloneMap& map) {
    m_animator = map.Remap(m_animator);
    enemyArrowHolder = map.Remap(enemyArrowHolder);
    joystick = map.Remap(joystick);
    gameController = map.Remap(gameController);
}
