/*
 * Compares the covers' state with the last one applied and switches the targets on a change; null
 * entries are skipped, and targets start out untouched.
 */
#include "scenes/CoveredBy.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace scenes {

void CoveredBy::LateUpdate() {
    bool covered = false;
    for (const engine::GameObject* o : covers) covered = covered || (o && o->activeInHierarchy());
    if (covered == covered_) return;
    covered_ = covered;
    for (engine::GameObject* o : targets)
        if (o) o->SetActive(!covered);
}

void CoveredBy::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(targets);
    map.RemapAll(covers);
}

}  // namespace scenes
