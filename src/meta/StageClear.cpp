/*
 * Adds a score text to the shared panel and completes the checkpoints from 0 through the cleared
 * stage.
 */
#include "meta/StageClear.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Text.h"
#include "meta/CheckPoint.h"

void StageClear::Setup(int currentStage, int score, int numberOfStages, int level) {
    // At 0.33 a stage, clearing the third one (index 2) fills the progress bar to 0.99.
    ShowStage(currentStage, numberOfStages, level, 0.33);
    scoreText->SetText("Score: " + std::to_string(score));
    for (int i = 0; i <= currentStage; ++i)
        if (CheckPoint* c = CheckPointAt(i)) c->CompleteChekpoint();
}

void StageClear::ResetStagePanel() {
    ResultPanel::ResetStagePanel();
    scoreText->SetText("Score: ");
}

void StageClear::OnCloned(const engine::CloneMap& map) {
    ResultPanel::OnCloned(map);
    scoreText = map.Remap(scoreText);
}
