#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}  // namespace engine

class Unit;

/// Sets every listed crew member to the crew's pace (seconds between walking steps, seconds
/// before the first step, speed), the same pace the extra crew get.
///
/// Scene builders call `SetupUnits` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class UnitSetupCreator final : public engine::Behaviour<UnitSetupCreator> {
public:
    static constexpr float kRefreshRate = 0.01f;
    static constexpr float kStartDelay = 2.0f;
    static constexpr float kSpeed = 0.01f;

    // Scene values.
    std::vector<Unit*> units;

    void OnEnable() override { SetupUnits(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `Setup` on every crew member in list order, then the creator switches itself off. Later
    /// calls change nothing.
    void SetupUnits();

private:
    bool done_ = false;
};
