#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Text;
}  // namespace engine

class Tutorial;

/// One tutorial screen: a message over play, and the control that closes it. While it is shown
/// the joystick is away (its input at rest, so the raft stops steering); closing it puts the game
/// back to normal speed and brings the joystick back, unless another tutorial screen or the win
/// panel still covers play: then both wait for that one, so that closing a screen left under the
/// weapon tutorial's held screen 4 does not set the game going behind it.
///
/// What the scene provides: the screen's object carries this component, `messageText` is a text
/// of the screen, and its close control (a button) calls "Close". `joystick` is the object that
/// carries the on-screen joystick, `tController` the scene's tutorial controller.
class TutorialScreen final : public engine::Behaviour<TutorialScreen> {
public:
    /// The training's four messages, screen 1 to 4, for the scene to give its screens.
    static constexpr std::array<std::string_view, 4> kTrainingMessages = {
        "Steer with the joystick and sail into a floating raft piece to make your raft bigger.",
        "Well done! Now pick up a crew member floating in the water. More crew means more health "
        "and more damage.",
        "An enemy raft is coming! Sail into it to start a fight. Your crew fire on their own.",
        "Here comes the boss with a bigger raft. Beat it to finish your training!",
    };
    /// The win panel's message and the captions of its control and of the skip control.
    static constexpr std::string_view kWinMessage = "Training complete! You are ready for the open sea.";
    static constexpr std::string_view kCloseCaption = "OK";
    static constexpr std::string_view kContinueCaption = "Continue";
    static constexpr std::string_view kSkipCaption = "Skip";

    // Scene values.
    std::string message;
    engine::Text* messageText = nullptr;
    engine::GameObject* joystick = nullptr;
    Tutorial* tController = nullptr;

    /// Shows the message and takes the joystick away.
    void OnEnable() override;
    /// Hides the screen; if nothing else covers play, resets the time scale and brings the joystick back.
    void Close();

    /// "Close".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};
