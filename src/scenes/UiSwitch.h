#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
}  // namespace engine

namespace scenes {

/// A control's show-and-hide wiring: its operation "Apply" hides the listed objects, then shows
/// the others, and "Revert" does the opposite. Buttons list it after the game operation they
/// call, to close the panel they sit on; an animation's events use it to show a banner and hide
/// it again.
class UiSwitch final : public engine::Behaviour<UiSwitch> {
public:
    std::vector<engine::GameObject*> hide;
    std::vector<engine::GameObject*> show;

    void Apply();
    void Revert();

    /// A switch on `button`'s object, applied by its click after the listeners already added.
    static UiSwitch& OnClick(engine::Button& button, std::vector<engine::GameObject*> hide,
                             std::vector<engine::GameObject*> show = {});

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace scenes
