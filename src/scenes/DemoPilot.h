#pragma once
#include "engine/Component.h"

namespace engine {
class AudioSource;
class Joystick;
}  // namespace engine

namespace scenes {

/// The player's boat in the demo: sails where the on-screen stick points (up on the stick is
/// away from the camera), turns to face its way, and lets its motion sound be heard only while
/// it moves.
class DemoPilot final : public engine::Behaviour<DemoPilot> {
public:
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Joystick* joystick = nullptr;
    engine::AudioSource* motion = nullptr;
    float speed = 6.0f;
};

}  // namespace scenes
