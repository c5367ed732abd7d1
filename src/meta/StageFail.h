#pragma once
#include "engine/Component.h"
#include "meta/ResultPanel.h"

/// The panel shown when the player's raft is destroyed: the stages before this one complete,
/// this one failed.
class StageFail final : public engine::Behaviour<StageFail, ResultPanel> {
public:
    /// Fills the panel for the failed stage `currentStage` (0-based) of a level of
    /// `numberOfStages`, `level` 0-based.
    void Setup(int currentStage, int numberOfStages, int level);
};
