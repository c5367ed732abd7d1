#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class RaftPart;

/// Gives every listed cell of the player's raft template its extra crew slots, the ones a tower
/// or a tent adds: a copy of the extra crew group at the cell's origin, whose direct children
/// become the cell's extra slots in child order, each crew member set to the crew's pace. The
/// copy is named "Extra Units" once all of them are in place.
///
/// Scene builders call `GoThroughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class ExtraUnitsCreator final : public engine::Behaviour<ExtraUnitsCreator> {
public:
    /// The crew's pace: seconds between walking steps, seconds before the first, speed.
    static constexpr float kRefreshRate = 0.01f;
    static constexpr float kStartDelay = 2.0f;
    static constexpr float kSpeed = 0.01f;

    // Scene values.
    std::vector<RaftPart*> rafts;
    /// An object whose direct children are crew members (each with a `Unit`).
    engine::GameObject* extraUnitsTemplate = nullptr;

    void OnEnable() override { GoThroughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `SetupExtraUnits` on every cell in list order, then the creator switches itself off.
    /// Later calls change nothing.
    void GoThroughRafts();
    void SetupExtraUnits(RaftPart& cell);

private:
    bool done_ = false;
};
