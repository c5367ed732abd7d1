/*
 * Offers Fire as a named operation that sets an animator's trigger, or does nothing without an
 * animator.
 */
#include "scenes/AnimatorTrigger.h"

#include "engine/Animator.h"
#include "engine/CloneMap.h"

namespace scenes {

void AnimatorTrigger::Fire() {
    if (animator) animator->SetTrigger(trigger);
}

const engine::OperationTable& AnimatorTrigger::Operations() const {
    // Built on the first call and shared by all instances.
    static const engine::OperationTable table{engine::Op<&AnimatorTrigger::Fire>("Fire")};
    return table;
}

void AnimatorTrigger::OnCloned(const engine::CloneMap& map) {
    animator = map.Remap(animator);
}

}  // namespace scenes
