#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ScreenView.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class RectTransform;
class Runtime;
class Scene;
class Text;
}  // namespace engine

namespace app {

/// Reads the screen for the autopilot: which buttons are shown and what they say, whether the
/// stick is there, where the player's raft, the enemy rafts and the floating pieces and crew are,
/// the size and crew of each raft, and the numbers on the player's stats label.
///
/// The game's components serve only to know what a drawn object is (a cell, a crew figure, a
/// floating piece, a label's health line), the way a person knows them by their looks; their
/// numbers are never read. What a scene can draw is surveyed when it loads and once more a second
/// later (pools fill their lists when they start); each look then only checks what is shown.
class ScreenReader {
public:
    explicit ScreenReader(engine::Runtime& runtime) : runtime_(runtime) {}
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    /// Fills `view` with what the screen shows now.
    void Read(ScreenView& view);

    /// Seconds of game time after a load at which the scene is surveyed a second time.
    static constexpr double kSurveySeconds = 1.0;
    /// Characters a button's caption and name have room for before a look allocates.
    static constexpr std::size_t kCaptionRoom = 64;

private:
    struct Deck {
        engine::GameObject* cell = nullptr;
        engine::Collider* hull = nullptr;
        std::vector<engine::GameObject*> crew;
        std::vector<engine::GameObject*> turrets;
        std::vector<engine::GameObject*> towersAndTents;
    };
    struct RaftLook {
        engine::GameObject* raft = nullptr;
        std::vector<Deck> decks;
        bool boss = false;
    };

    void Survey();
    void SurveyScene(engine::Scene& scene);
    static void Look(const RaftLook& look, ScreenView::Raft& out);
    /// The numbers of the box drawn over `raft`, if one is.
    void ReadBox(const engine::Camera& camera, ScreenView::Raft& raft) const;

    engine::Runtime& runtime_;
    std::uint64_t surveyedLoads_ = ~std::uint64_t{0};
    double nextSurvey_ = 0.0;
    double loadedAt_ = 0.0;

    std::vector<engine::GameObject*> buttonObjects_;
    /// Button entries of earlier looks, kept with their strings for the next ones.
    std::vector<ScreenView::Button> buttonStock_;
    /// Per button, its card's up arrow (a card whose cards reach the next upgrade), or null.
    std::vector<engine::GameObject*> buttonMarks_;
    std::vector<engine::Text*> gemTexts_;
    std::vector<engine::GameObject*> sticks_;
    /// The tutorials' hints (objects named "... Hint"), which point at what to do next.
    std::vector<engine::GameObject*> hints_;
    RaftLook player_;
    engine::Text* healthLabel_ = nullptr;
    engine::Text* damageLabel_ = nullptr;
    std::vector<RaftLook> enemies_;
    /// The boxes that the off-screen indicator draws over rafts on screen, with their labels.
    struct Box {
        engine::GameObject* object = nullptr;
        engine::RectTransform* rect = nullptr;
        engine::Text* health = nullptr;
        engine::Text* damage = nullptr;
    };
    std::vector<Box> boxes_;
    std::vector<engine::GameObject*> pieces_;
    std::vector<engine::GameObject*> floatingCrew_;
};

}  // namespace app
