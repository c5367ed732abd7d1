#include "scenes/SceneCatalog.h"

#include "engine/Runtime.h"
#include "scenes/DemoScene.h"
#include "scenes/LevelScene.h"
#include "scenes/StartupScene.h"
#include "scenes/TrainingScene.h"

namespace scenes {

std::string DataDirectory() {
    return SKIFF_DATA_DIR;
}

void RegisterAllScenes(engine::Runtime& runtime, const std::string& dataDir) {
    runtime.RegisterScene(StartupScene::kName, &StartupScene::Build);
    runtime.RegisterScene(LevelScene::kName, [dataDir](engine::Scene& s) { LevelScene::Build(s, dataDir); });
    runtime.RegisterScene(TrainingScene::kName,
                          [dataDir](engine::Scene& s) { TrainingScene::Build(s, dataDir); });
    runtime.RegisterScene(DemoScene::kName, &DemoScene::Build);
}

std::string StartSceneName() {
    return StartupScene::kName;
}

std::string SceneNames() {
    return std::string(StartupScene::kName) + ", " + TrainingScene::kName + ", " + LevelScene::kName + ", " +
           DemoScene::kName;
}

}  // namespace scenes
