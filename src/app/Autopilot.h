#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/ScreenReader.h"
#include "app/ScreenView.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace app {

/// How the autopilot plays; the defaults play like an attentive newcomer.
struct AutopilotSettings {
    /// Seeds the autopilot's own choices (where to look around); the game's random source is
    /// never touched, so a run is the game's own for its seed.
    std::uint64_t seed = 1;
    /// Seconds of game time between two looks at the screen (a person's reaction).
    double lookSeconds = 0.1;
    /// How long a button must have been shown before it is tapped (reading it).
    double readSeconds = 0.5;
    /// With nothing to collect and no fight it expects to win, how long it waits before it
    /// takes on the weakest raft anyway.
    double patienceSeconds = 25.0;
    /// A goal the raft makes no headway to for this long is left alone for a while.
    double stuckSeconds = 3.0;
    /// A raft chased this long without a fight starting is left alone for a while: it may keep
    /// slipping away, or sit beside one the raft keeps clear of.
    double chaseSeconds = 40.0;
    /// After tapping the continue advert, how long it waits for the raft to come back before it
    /// restarts instead.
    double advertPatienceSeconds = 20.0;
    /// With the raft afloat and the stick hidden this long, and no button left to tap but a
    /// restart, play is stuck behind a panel: it restarts.
    double stuckBehindPanelSeconds = 30.0;
    /// A fight is picked only when the raft should sink the enemy in at most this share of the
    /// time the enemy would take to sink it (1: any win).
    float margin = 0.92f;
    /// Rafts it expects to lose to are kept at least this far away (the distance at which an
    /// enemy notices a raft, with room for both hulls).
    float dangerDistance = 34.0f;
};

/// A player stand-in: it looks at the screen (`ScreenReader`), then moves only the stick's axes
/// (`Joystick::SetInput`, `PointerUp`) and taps only buttons that are shown and interactable
/// (`Button::Click`), as a person would. Call `Step` before every frame.
///
/// It closes tutorial screens, steers to floating pieces and crew, picks fights it expects to
/// win and keeps away from rafts it expects to lose to, starts stages, goes on after a cleared
/// stage, continues after a death by watching the continue advert (or restarts when there is
/// none), and leaves won levels through their panel. It opens a won level's chest and taps
/// through its cards; from then on, at each menu, it takes the free chest when it is offered,
/// upgrades every kind whose upgrade it can pay for, and buys a chest with the gems it earned
/// when it has enough, before it plays. It never taps a
/// money purchase or a skip control.
class Autopilot {
public:
    /// What a button is for, read from its caption.
    enum class Intent {
        Unknown,
        Never,        // purchases, the shop, skipping the training
        CloseScreen,  // a tutorial screen's close control
        Start,        // starts play
        Next,         // goes on: the next stage, the next level, a claimed reward
        Advert,       // the continue advert, while the raft is down
        Restart,      // restarts after a loss
        FreeChest,    // the free chest, with its advert
        OpenCards,    // the card screen, from the menu
        Card,         // a card whose cards reach its next upgrade
        Upgrade,      // an upgrade panel's upgrade
        OpenShop,     // the shop, from the menu
        BuyChest,     // a chest for gems in the shop
    };

    /// What the autopilot has done so far.
    struct Tally {
        int taps = 0;
        int advertsWatched = 0;
        int restarts = 0;
        int fightsPicked = 0;
        int freeChests = 0;
        int upgrades = 0;
        int chestsBought = 0;
    };

    Autopilot(engine::Runtime& runtime, AutopilotSettings settings = {});
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// Looks at the screen when a look is due and acts: taps a button or steers.
    void Step();

    const Tally& tally() const { return tally_; }
    /// The last look at the screen.
    const ScreenView& view() const { return view_; }

    // The decisions, on what is seen; public so that tests can ask them directly.
    /// The button's purpose; a "continue" while the raft is down is the advert.
    static Intent ReadIntent(const ScreenView::Button& button, bool playerAfloat);
    /// Whether the player's raft `me`, with the health and damage its label shows, sinks `enemy`
    /// first, as far as both decks tell (crew, turrets), in at most `margin` of the time the
    /// enemy would take.
    static bool ExpectsToWin(int health, int damage, const ScreenView::Raft& me,
                             const ScreenView::Raft& enemy, float margin);
    /// The stick's input that moves the raft at `from` along the water direction `direction`,
    /// through the camera's picture (a push toward where the goal is on screen); without a
    /// camera, the raft's own steering: up toward -x, right toward +z.
    static glm::vec2 StickFor(const glm::vec3& from, const glm::vec3& direction,
                              const engine::Camera* camera);

private:
    enum class Goal { None, Pickup, Fight, Flee, Wander };

    void Look();
    bool TapButtons(double now);
    void Steer(double now);
    void ChooseGoal(double now, int health, int damage);
    glm::vec3 DirectionTo(const glm::vec3& target);
    bool IsShunned(const void* id, double now) const;
    void Shun(const void* id, double now, double seconds);
    void Hold(const glm::vec2& input);
    void Release();
    glm::vec3 WanderPoint();
    double NextRandom();

    engine::Runtime& runtime_;
    AutopilotSettings settings_;
    ScreenReader reader_;
    ScreenView view_;
    Tally tally_;
    std::uint64_t random_;

    double nextLook_ = 0.0;
    std::uint64_t loadsSeen_ = 0;

    // Buttons: when each was first seen shown, and those tapped while they stay shown.
    struct SeenButton {
        engine::Button* button;
        double since;
        bool tapped;
    };
    std::vector<SeenButton> seen_;
    double lastTap_ = -1e9;
    /// When the continue advert was tapped for the current loss, or a negative number.
    double advertTappedAt_ = -1.0;
    bool wasAfloat_ = false;
    /// When the stick was last seen.
    double stickGoneSince_ = 0.0;
    /// The screens and cards of the menu looked at since the scene loaded, by button name: each
    /// once, so that a card it cannot pay for yet is not opened again and again.
    std::vector<std::string> visited_;
    /// It has opened a chest: a level is won, and from then on it sees to the menu's chests,
    /// cards and shop before it plays (a newcomer first plays).
    bool betweenLevels_ = false;

    // Steering.
    Goal goal_ = Goal::None;
    const void* goalId_ = nullptr;
    glm::vec3 goalPoint_{0.0f};
    double goalSince_ = 0.0;
    double lastProgress_ = 0.0;
    int lastCells_ = -1;
    int lastCrew_ = -1;
    std::size_t lastEnemies_ = 0;
    bool holding_ = false;
    glm::vec2 input_{0.0f};
    std::vector<glm::vec3> corners_;
    /// Rafts of the look being weighed that it expects to lose to.
    std::vector<const ScreenView::Raft*> threats_;
    /// The last way found ends short of where it was asked to go (the goal is over land).
    bool pathShort_ = false;
    /// Goals given up for a while (out of reach, or the raft got stuck on the way), with the time
    /// until which they are left alone.
    struct Shunned {
        const void* id;
        double until;
    };
    std::vector<Shunned> shunned_;
    glm::vec3 anchor_{0.0f};
    double anchoredAt_ = 0.0;
};

}  // namespace app
