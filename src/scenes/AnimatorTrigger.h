#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace scenes {

/// A control's wiring to an animator: its operation "Fire" sets `trigger` on `animator` (a chest's
/// lid opening when the chest is tapped).
class AnimatorTrigger final : public engine::Behaviour<AnimatorTrigger> {
public:
    engine::Animator* animator = nullptr;
    std::string trigger;

    void Fire();

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace scenes
