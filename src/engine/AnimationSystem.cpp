#include "engine/AnimationSystem.h"

#include "engine/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(&runtime) {
    animators_.reserve(256);
}

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
}

void AnimationSystem::Reserve(std::size_t animators) {
    // Slots of animators switched off stay in the list until the next pass closes it up.
    animators_.reserve(animators_.size() + 2 * animators);
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.system_) return;
    animator.system_ = this;
    animator.slot_ = static_cast<std::uint32_t>(animators_.size());
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.system_ != this) return;
    // The slot is emptied, not erased, so that a pass in progress skips nothing; the list
    // closes up at the next pass.
    animators_[animator.slot_] = nullptr;
    ++holes_;
    animator.system_ = nullptr;
}

void AnimationSystem::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->slot_ = static_cast<std::uint32_t>(out);
        animators_[out++] = a;
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimationSystem::Advance(float dt) {
    (void)runtime_;
    if (holes_ && !advancing_) Compact();
    advancing_ = true;
    // Animators enabled by an event during the pass join at the end and wait for the next frame.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    advancing_ = false;
}

}  // namespace engine
