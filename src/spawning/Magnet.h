#pragma once

#include "engine/Component.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

/// The magnet piece of a raft cell: floating crew inside its range drift towards it.
///
/// Its capsule collider is a trigger whose radius is the pull range; the third child of the
/// magnet is the visible ring of that range. Each enabling enlarges both by the saved magnet
/// level (1 + 0.1 per level), on top of what they are: a magnet enabled again, when its cell is
/// lost and regained or its enemy raft reused, grows again.
class Magnet final : public engine::Behaviour<Magnet> {
public:
    /// Index of the child that shows the range.
    static constexpr int kRangeChild = 2;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The range marker, taken at each enabling.
    engine::Transform* range() const { return range_; }
    /// The factor an enabling applies: 1 + 0.1 × the saved magnet level (1 without a record).
    static float EnlargementFactor();

private:
    engine::Transform* range_ = nullptr;
};
