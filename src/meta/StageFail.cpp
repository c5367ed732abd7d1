/*
 * Fills the shared widgets, completes the checkpoints below the current stage and fails the one at
 * it.
 */
#include "meta/StageFail.h"

#include "meta/CheckPoint.h"

void StageFail::Setup(int currentStage, int numberOfStages, int level) {
    ShowStage(currentStage, numberOfStages, level, 0.2);
    for (int i = 0; i < currentStage; ++i)
        if (CheckPoint* c = CheckPointAt(i)) c->CompleteChekpoint();
    if (CheckPoint* c = CheckPointAt(currentStage)) c->FailCheckpoint();
}
