#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Joystick;
}  // namespace engine

class RaftPart;

/// Hands the on-screen stick to the fan of every listed cell of the player's raft template, so
/// that each fan's engine turns with the player's steering.
///
/// Scene builders call `GoThorughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class FanCreator final : public engine::Behaviour<FanCreator> {
public:
    // Scene values.
    std::vector<RaftPart*> rafts;
    engine::Joystick* joystick = nullptr;

    void OnEnable() override { GoThorughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `CreateFan` on every cell in list order, then the creator switches itself off. Later calls
    /// change nothing.
    void GoThorughRafts();
    /// The `Fan` on the cell's fan object takes the stick.
    void CreateFan(RaftPart& cell);

private:
    bool done_ = false;
};
