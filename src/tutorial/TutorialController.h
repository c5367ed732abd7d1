#pragma once
#include <string_view>

#include "engine/Component.h"
#include "tutorial/Tutorial.h"

class Enemy;

/// Walks a new player through the training: collect a floating raft piece, pick up a floating
/// crew member, beat an enemy raft, beat a boss raft. Each step sends a tutorial event, takes the
/// joystick away and shows the next tutorial screen; the last one shows the win panel. The same
/// controller reports the two steps of the shop tutorial (a chest opened, a card upgraded).
///
/// The steps are performed by the detectors (`TutorialStep` on the player's raft and on the two
/// enemy rafts); `FinishTutorialStep` itself does not check the order.
///
/// What the training scene provides:
/// - `tutorialScreen1` shown at the start, screens 2 to 4 inactive; each screen carries a
///   `TutorialScreen` whose close control brings the joystick back.
/// - `enemy` and `boss`: the `Enemy` of the rafts named "Enemy Raft" and "Boss Raft", both
///   inactive at the start, each with a `TutorialStep` on its own object, plain cells (at least
///   two for the boss) with free crew slots, and `isTraning` set.
/// - `joystick`: the object that carries the on-screen `Joystick` (on it or below it).
/// - `bossBar`: the boss bar's image, `stageWinPanel`: the win panel, inactive at the start. The
///   win panel's control calls "ShowLoadingScreenNext" of the scene's `LevelSceneManager`, whose
///   loading screen then calls "LoadNextScene": leaving "Training" marks it finished, saves, and
///   loads "Level".
/// - A skip control calling "SkipTutorial" here, then "ShowLoadingScreenNext" of the scene manager.
class TutorialController final : public engine::Behaviour<TutorialController, Tutorial> {
public:
    void FinishTutorialStep(int stepNumber) override;

private:
    /// Puts `raft` on the water and builds it; false (with a log line) when the scene has none.
    void BringIn(Enemy* raft, std::string_view field, int numberOfRafts, int numberOfUnits);
};
