#include "scenes/CrewAnimation.h"

#include <string>

#include "engine/AnimatorController.h"
#include "scenes/SceneStrings.h"
#include "scenes/TuningData.h"

namespace scenes {

std::shared_ptr<const engine::AnimatorController> CrewAnimation::Controller(const TuningData& tuning,
                                                                            engine::Log& log) {
    const TuningData::Crew& c = tuning.crew;
    const std::string start(SceneStrings::kStartFiring);
    const std::string stop(SceneStrings::kStopFiring);
    using engine::AnimatorComparison;
    engine::AnimatorControllerDesc d;
    d.name = "Crew";
    d.defaultState = "Idle";
    d.states = {{"Idle", c.idle, true, 1.0f, {}},
                {"Walk", c.walk, true, 1.0f, {}},
                {"Firing", c.fire, true, 1.0f, {{c.shotAt, "Fire"}}},
                {"Dead", c.death, false, 1.0f, {{c.death, "SpawnNewUnit"}}}};
    d.floats = {{kVelocity, 0.0f}};
    d.transitions = {
        // Death first: a crew member hit while firing falls at once.
        {"", "Dead", kGoToDie, {}, false, false},
        {"Idle", "Firing", start, {}, false, false},
        {"Walk", "Firing", start, {}, false, false},
        {"Firing", "Idle", stop, {}, false, false},
        // A stop that finds the crew member not firing is used up, so that it cannot end the next fight.
        {"Idle", "Idle", stop, {}, false, false},
        {"Walk", "Walk", stop, {}, false, false},
        {"Idle", "Walk", "", {{kVelocity, AnimatorComparison::Greater, 0.5f}}, false, false},
        {"Walk", "Idle", "", {{kVelocity, AnimatorComparison::Less, 0.5f}}, false, false},
    };
    return engine::AnimatorController::Create(std::move(d), log);
}

}  // namespace scenes
