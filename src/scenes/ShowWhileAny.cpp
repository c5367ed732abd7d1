/*
 * Each late update boils two object lists down to one flag and applies it to `target`.
 */
#include "scenes/ShowWhileAny.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace scenes {

void ShowWhileAny::LateUpdate() {
    if (!target) return;
    bool any = false;
    for (const engine::GameObject* o : watched) any = any || (o && o->activeInHierarchy());
    // A null entry counts as hidden: it neither shows the target nor blocks it.
    for (const engine::GameObject* o : unless) any = any && !(o && o->activeInHierarchy());
    // Compares the target's own flag, since `SetActive` sets that one and not its parents'.
    if (target->activeSelf() != any) target->SetActive(any);
}

void ShowWhileAny::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(watched);
    map.RemapAll(unless);
    target = map.Remap(target);
}

}  // namespace scenes
