#include "scenes/SceneCatalog.h"

#include "engine/Runtime.h"
#include "scenes/DemoScene.h"

namespace scenes {

void RegisterAllScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(DemoScene::kName, &DemoScene::Build);
}

std::string StartSceneName() {
    return DemoScene::kName;
}

std::string SceneNames() {
    return DemoScene::kName;
}

}  // namespace scenes
