#pragma once
#include "engine/Component.h"
#include "meta/ResultPanel.h"

namespace engine {
class Text;
}

/// The panel shown when a stage's boss is beaten: stage trophy, chest and level progress, score.
class StageClear final : public engine::Behaviour<StageClear, ResultPanel> {
public:
    engine::Text* scoreText = nullptr;

    /// Fills the panel for the cleared stage `currentStage` (0-based) of a level of
    /// `numberOfStages`, `level` 0-based; checkpoints up to this stage show complete.
    void Setup(int currentStage, int score, int numberOfStages, int level);
    void ResetStagePanel() override;

    void OnCloned(const engine::CloneMap& map) override;
};
