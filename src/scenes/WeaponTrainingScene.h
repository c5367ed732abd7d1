#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace scenes {

/// The three weapon tutorials, "Training 1" (green), "Training 2" (blue) and "Training 3" (red),
/// each from its own bay file and the tuning data: the player's raft, a floating turret piece of
/// the scene's colour among other pieces, floating crew (and a few more that float in), the
/// enemy raft "Enemy Raft" waiting off the water as the data builds it, the tutorial's controller
/// with its detectors, its four screens, the win panel and the skip control. Screen 4 comes up
/// when the rafts meet and holds the game until its control calls "TurnOnTime".
///
/// Paths: see `TrainingBay`; "Tutorial Screen 4/Close Button" also calls "TurnOnTime".
class WeaponTrainingScene {
public:
    struct Colour {
        const char* sceneName;
        /// The bay file in the data folder.
        const char* file;
        /// The colour word (the controller's `weaponType`).
        const char* weapon;
    };
    static constexpr std::array<Colour, 3> kColours{{
        {"Training 1", "training-green.xml", "green"},
        {"Training 2", "training-blue.xml", "blue"},
        {"Training 3", "training-red.xml", "red"},
    }};

    /// The four screens' messages and the win panel's of a colour word.
    struct Texts {
        std::array<std::string, 4> screens;
        std::string win;
        std::string title;
    };
    static Texts TextsFor(std::string_view weapon);

    /// Builds `colour`'s scene from the data in `dataDir`; a mistake in the data is logged as one
    /// line and leaves the scene empty.
    static void Build(engine::Scene& scene, const std::string& dataDir, const Colour& colour);
};

}  // namespace scenes
