/*
 * Shows a message with the joystick hidden, and on `Close` gives back normal speed and the
 * joystick, provided the controller reports nothing else covering play.
 */
#include "tutorial/TutorialScreen.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "tutorial/Tutorial.h"

void TutorialScreen::OnEnable() {
    if (messageText) messageText->SetText(message);
    // Hiding a held stick releases it, so the raft stops steering under the screen.
    if (joystick) joystick->SetActive(false);
}

void TutorialScreen::Close() {
    // Hidden before the question below, or this screen would itself count as covering play and the
    // joystick would stay away.
    gameObject().SetActive(false);
    if (tController && tController->IsCoveringPlay()) return;
    if (tController)
        tController->ResetTimeScale();
    else
        runtime().SetTimeScale(1.0f);
    if (!joystick) {
        services().log().Write("TutorialScreen \"" + gameObject().name() +
                               "\": no joystick object set, so the joystick cannot come back");
        return;
    }
    joystick->SetActive(true);
}

const engine::OperationTable& TutorialScreen::Operations() const {
    static const engine::OperationTable table{engine::Op<&TutorialScreen::Close>("Close")};
    return table;
}

void TutorialScreen::OnCloned(const engine::CloneMap& map) {
    messageText = map.Remap(messageText);
    joystick = map.Remap(joystick);
    tController = map.Remap(tController);
}
