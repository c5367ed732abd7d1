#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Button;
class Camera;
class Joystick;
}  // namespace engine

namespace app {

/// What a person sees of the game at one moment, as the autopilot reads it off the screen: the
/// shown buttons with their captions, the stick, where the rafts and the floating things are, how
/// big the rafts are and how many crew stand on them, and the player's own stats label. It holds
/// no game component's numbers: only what is drawn.
struct ScreenView {
    /// A button on screen that a tap would press (shown, enabled and interactable).
    struct Button {
        engine::Button* button = nullptr;
        /// The caption drawn on it (its label's text), lower case; the object name when it has none.
        std::string caption;
        /// The button object's own name, lower case.
        std::string name;
        /// It is a purchase button of the store: it spends money, whatever it says.
        bool sells = false;
        /// A tutorial's hint points at it: the tutorial asks for this press.
        bool pointedAt = false;
        /// It shows the up arrow of a card whose cards reach its next upgrade.
        bool marked = false;
    };

    /// A raft on the water.
    struct Raft {
        glm::vec3 position{0.0f};
        /// Half the width of the box around its deck, on the water plane.
        float radius = 0.0f;
        int cells = 0;
        /// Crew figures standing on deck.
        int crew = 0;
        /// Turrets, towers and tents on deck.
        int turrets = 0;
        int towersAndTents = 0;
        /// The boss's raft (its name on screen says so).
        bool boss = false;
        /// The numbers on the box drawn over it while it is on screen; -1 when none is shown.
        int health = -1;
        int damage = -1;
        /// Identifies the raft from one look to the next; never used to reach the game.
        const void* id = nullptr;
    };

    /// A floating raft piece or crew member.
    struct Pickup {
        glm::vec3 position{0.0f};
        bool crew = false;
        const void* id = nullptr;
    };

    std::string scene;
    /// The stick, while it is shown; null when hidden.
    engine::Joystick* joystick = nullptr;
    /// The camera the picture is taken with; null in a scene without one.
    engine::Camera* camera = nullptr;
    std::vector<Button> buttons;
    /// The gem balance drawn on screen; -1 when none shows.
    int gems = -1;

    /// The player's raft is on the water.
    bool playerAfloat = false;
    Raft player;
    /// The numbers on the player's stats label; -1 when the label shows none.
    int playerHealth = -1;
    int playerDamage = -1;

    std::vector<Raft> enemies;
    std::vector<Pickup> pickups;
};

}  // namespace app
