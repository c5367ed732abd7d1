#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/UiEvent.h"

namespace engine {

/// A pressable UI element. A click calls the `onClick` listeners, but only while the button is
/// interactable and enabled on an active object; otherwise it does nothing.
class Button : public Behaviour<Button> {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    UiEvent& onClick() { return onClick_; }
    const UiEvent& onClick() const { return onClick_; }
    /// Shorthands for onClick().AddListener / RemoveAllListeners / AddOperationListener.
    void AddListener(std::function<void()> listener) { onClick_.AddListener(std::move(listener)); }
    void RemoveAllListeners() { onClick_.RemoveAllListeners(); }
    void AddOperationListener(Component& target, std::string operation) {
        onClick_.AddOperationListener(target, std::move(operation));
    }

    /// Presses the button (the front end on a tap, tests and the autopilot); true when it fired.
    bool Click();
    /// A click that ignores the result, for the operation table.
    void Press() { Click(); }

    /// "Click".
    const OperationTable& Operations() const override;
    void OnCloned(const CloneMap& map) override { onClick_.Remap(map); }

private:
    bool interactable_ = true;
    UiEvent onClick_;
};

}  // namespace engine
