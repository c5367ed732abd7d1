/*
 * Picks the first scene from the saved progress, reading the record through the SaveManager, and
 * falls back to the training scene when there is no manager.
 */
#include "progress/AwakeSceneLoader.h"

#include "engine/Runtime.h"
#include "progress/SaveManager.h"

void AwakeSceneLoader::Start() {
    SaveManager* manager = SaveManager::instance;
    if (!manager) {
        services().log().Write(
            "AwakeSceneLoader: no SaveManager woke in the start-up scene; place one there so that progress "
            "loads");
        runtime().LoadScene("Training");
        return;
    }
    manager->Load();
    runtime().LoadScene(manager->state->didFinishTraining ? "Level" : "Training");
}
