#include "scenes/StartupScene.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "meta/Timer.h"
#include "monetization/Analytics.h"
#include "monetization/AttributionAnalytics.h"
#include "progress/AwakeSceneLoader.h"
#include "progress/SaveManager.h"

namespace scenes {

void StartupScene::EnsureSaveManager(engine::Scene& scene) {
    if (SaveManager::instance && &SaveManager::instance->runtime() == &scene.runtime()) return;
    engine::GameObject& owner = scene.CreateObject("Save Manager");
    owner.AddComponent<SaveManager>();
    owner.AddComponent<AttributionAnalytics>();
    owner.AddComponent<Analytics>();
    // The play time counts once per run: beside the progress owner, kept across loads with it.
    owner.AddComponent<Timer>();
}

void StartupScene::Build(engine::Scene& scene) {
    EnsureSaveManager(scene);
    scene.CreateObject("Awake Scene Loader").AddComponent<AwakeSceneLoader>();
}

}  // namespace scenes
