/*
 * Clicks the listed buttons in order, trying the same path again on later frames while its object
 * is absent, hidden or refuses the click.
 */
#include "app/TapScript.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace app {

void TapScript::Step(engine::Runtime& runtime) {
    if (done()) return;
    engine::GameObject* object = runtime.activeScene().Find(paths_[next_]);
    if (!object || !object->activeInHierarchy()) return;
    auto* button = object->GetComponent<engine::Button>();
    // Waiting cannot turn the object into a button, so the script moves on.
    if (!button) {
        runtime.services().log().Write("tap: " + paths_[next_] + " is no button; skipped");
        ++next_;
        return;
    }
    if (!button->Click()) return;  // shown but not usable yet
    runtime.services().log().Write("tap: " + paths_[next_]);
    ++next_;
}

}  // namespace app
