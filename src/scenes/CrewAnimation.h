#pragma once
#include <memory>

namespace engine {
class AnimatorController;
class Log;
}  // namespace engine

namespace scenes {

struct TuningData;

/// The crew characters' animation, shared by both sides' crew: "Idle", "Walk" while the crew
/// member's "Velocity" is up, "Firing" between the start and stop triggers with the shot ("Fire")
/// once a loop, and "Dead" after "GoToDie", whose end ("SpawnNewUnit") takes the crew member
/// overboard. Clip lengths come from the tuning data.
class CrewAnimation {
public:
    static constexpr const char* kVelocity = "Velocity";
    static constexpr const char* kGoToDie = "GoToDie";

    static std::shared_ptr<const engine::AnimatorController> Controller(const TuningData& tuning,
                                                                        engine::Log& log);
};

}  // namespace scenes
