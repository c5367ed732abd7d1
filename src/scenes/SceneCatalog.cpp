#include "scenes/SceneCatalog.h"

#include "engine/Runtime.h"
#include "scenes/DemoScene.h"

namespace scenes {

std::string DataDirectory() {
    return SKIFF_DATA_DIR;
}

void RegisterAllScenes(engine::Runtime& runtime, const std::string& /*dataDir*/) {
    runtime.RegisterScene(DemoScene::kName, &DemoScene::Build);
}

std::string StartSceneName() {
    return DemoScene::kName;
}

std::string SceneNames() {
    return DemoScene::kName;
}

}  // namespace scenes
