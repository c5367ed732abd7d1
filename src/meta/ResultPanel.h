#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class CheckPoint;

/// What the stage-clear and stage-fail panels share: one trophy and one checkpoint per stage,
/// the chest and progress bars and the level texts. While a panel shows, the off-screen enemy
/// indicators and the joystick are hidden; a hidden panel resets itself, so each opening starts
/// from a clean panel.
class ResultPanel : public engine::Component {
public:
    std::vector<engine::GameObject*> trophies;
    std::vector<CheckPoint*> checkPoints;
    engine::Image* chestBar = nullptr;
    engine::Image* progressBar = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* chestText = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* nextLevelText = nullptr;
    engine::GameObject* EnemyArrowHolder = nullptr;
    engine::GameObject* joystick = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    /// Empties both bars, the texts and the checkpoints, and hides every trophy.
    virtual void ResetStagePanel();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// The trophy of `currentStage`, both bars (the progress bar at `progressPerStage` a stage),
    /// the level text, the chest percentage and the current and next level numbers.
    void ShowStage(int currentStage, int numberOfStages, int level, double progressPerStage);
    CheckPoint* CheckPointAt(int index) const;
};
