#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

/// The training scene, "Training", from data/training.xml and the tuning data: a bay with the
/// player's raft, raft pieces and crew afloat, the rafts "Enemy Raft" and "Boss Raft" waiting off
/// the water with their step detectors, the tutorial's controller and its four screens, the boss
/// bar, the win panel and the skip control.
///
/// Controls, from "Canvas": "Tutorial Screen 1" to "Tutorial Screen 4", each with "Message Text"
/// and "Close Button"; "Training Panel/Boss Bar/Boss Fill Bar"; "Training Panel/Skip Button"
/// (reports the skip and leaves); "Stage Win Panel/Continue Button" (leaves through the scene
/// manager, which marks the training finished). See `SceneScreen` for the joystick and labels.
class TrainingScene {
public:
    static constexpr const char* kName = "Training";
    /// Builds from the data in `dataDir`; a mistake in the data is logged as one line and leaves
    /// the scene empty.
    static void Build(engine::Scene& scene, const std::string& dataDir);
};

}  // namespace scenes
