/*
 * Fills and resets the widgets common to the result panels, and switches the arrow holder and
 * joystick to the opposite of the panel's own state. ShowStage only turns a trophy on and never
 * hides the others, so it relies on the reset done at the previous disable.
 */
#include "meta/ResultPanel.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "meta/CheckPoint.h"

void ResultPanel::OnEnable() {
    if (EnemyArrowHolder) EnemyArrowHolder->SetActive(false);
    if (joystick) joystick->SetActive(false);
}

void ResultPanel::OnDisable() {
    // The call is virtual, so a derived panel's own texts are cleared here too.
    ResetStagePanel();
    if (EnemyArrowHolder) EnemyArrowHolder->SetActive(true);
    if (joystick) joystick->SetActive(true);
}

void ResultPanel::ResetStagePanel() {
    chestBar->SetFillAmount(0.0f);
    progressBar->SetFillAmount(0.0f);
    levelText->SetText("LEVEL ");
    chestText->SetText("");
    currentLevelText->SetText("");
    nextLevelText->SetText("");
    for (CheckPoint* c : checkPoints) c->ResetChekpoint();
    for (engine::GameObject* t : trophies) t->SetActive(false);
}

CheckPoint* ResultPanel::CheckPointAt(int index) const {
    // An index outside the list gives null, so callers can walk stage numbers even when the scene
    // lists fewer checkpoints.
    if (index < 0 || index >= static_cast<int>(checkPoints.size())) return nullptr;
    return checkPoints[static_cast<std::size_t>(index)];
}

void ResultPanel::ShowStage(int currentStage, int numberOfStages, int level, double progressPerStage) {
    // A missing trophy is only logged; the bars and texts below are still filled.
    if (currentStage >= 0 && currentStage < static_cast<int>(trophies.size()))
        trophies[static_cast<std::size_t>(currentStage)]->SetActive(true);
    else
        services().log().Write("Result panel \"" + gameObject().name() + "\" has no trophy for stage index " +
                               std::to_string(currentStage) + "; give it one trophy per stage");
    // The stage is 0-based, hence the + 1: stage 1 of 3 fills 2/3 of the chest bar, and the
    // percentage, cut to a whole number, reads "66%".
    chestBar->SetFillAmount(static_cast<float>(currentStage + 1) / static_cast<float>(numberOfStages));
    progressBar->SetFillAmount(static_cast<float>((currentStage + 1) * progressPerStage));
    levelText->SetText("LEVEL " + std::to_string(level + 1));
    // The bar holds its fill within 0 to 1, so the percentage reads at most 100%.
    chestText->SetText(std::to_string(static_cast<int>(chestBar->fillAmount() * 100.0f)) + "%");
    // The level is 0-based as well: level 4 shows 5 as current and 6 as next.
    currentLevelText->SetText(std::to_string(level + 1));
    nextLevelText->SetText(std::to_string(level + 2));
}

void ResultPanel::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(trophies);
    map.RemapAll(checkPoints);
    chestBar = map.Remap(chestBar);
    progressBar = map.Remap(progressBar);
    levelText = map.Remap(levelText);
    chestText = map.Remap(chestText);
    currentLevelText = map.Remap(currentLevelText);
    nextLevelText = map.Remap(nextLevelText);
    EnemyArrowHolder = map.Remap(EnemyArrowHolder);
    joystick = map.Remap(joystick);
}
