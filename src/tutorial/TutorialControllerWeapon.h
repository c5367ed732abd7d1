#pragma once
#include <string>

#include "engine/Component.h"
#include "tutorial/Tutorial.h"

namespace engine {
class AudioSource;
class CloneMap;
}  // namespace engine

class Player;

/// Walks the player through a turret colour the first time it can be collected: collect a
/// floating turret piece, pick up a crew member, meet the enemy raft, beat it. Meeting it holds
/// the game on screen 4 (time scale 0, three sounds muted) and raises the raft's damage by 2;
/// screen 4's control calls `TurnOnTime` to play on. The controls and events are those of the
/// training's controller; the first event names the colour ("collected_green_weapon_raft").
///
/// The steps are performed by the detectors (`WeaponTutorialStep` on the player's raft and on the
/// enemy raft, `PlayerTutorialStepWeapon` on the player's raft).
///
/// What a weapon tutorial scene provides: the four screens (the first shown at the start), each
/// with a `TutorialScreen`; `enemy`, the `Enemy` of the raft named "Enemy Raft", inactive and
/// already built (the scene decides its cells and crew), with a `WeaponTutorialStep`; `player`;
/// `joystick`; `stageWinPanel` with a control that leaves through the scene manager; the three
/// sounds; `weaponType`. `boss` and `bossBar` are not used.
class TutorialControllerWeapon final : public engine::Behaviour<TutorialControllerWeapon, Tutorial> {
public:
    Player* player = nullptr;
    engine::AudioSource* audio1 = nullptr;
    engine::AudioSource* audio2 = nullptr;
    engine::AudioSource* audio3 = nullptr;
    /// The colour word of this scene's turret, in the first event's name.
    std::string weaponType = "green";

    void FinishTutorialStep(int stepNumber) override;
    /// Step "1", "collected_" + `weaponType` + "_weapon_raft".
    void SendEventFinishTutorialStep1() override;
    /// Back to normal speed, with the three sounds heard again.
    void TurnOnTime();

    /// The training's operations and "TurnOnTime".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void MuteSounds(bool mute);
};
