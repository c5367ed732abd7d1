#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class CloneMap;

/// A UI callback list, as a button's click or a joystick's release.
///
/// Two kinds of listener: operation listeners, the wiring of scene data, call a named operation
/// of a component (`CallOperation`); they are kept by template copies, their targets remapped
/// into the copy. Code listeners (`AddListener`) are added while the game runs and are not
/// copied. `Invoke` calls the operation listeners first, then the code listeners, each in the
/// order added; listeners added or removed during an invocation count from the next one.
class UiEvent {
public:
    UiEvent() = default;
    /// Copies the operation listeners only.
    UiEvent(const UiEvent& o) : operations_(o.operations_) {}
    UiEvent& operator=(const UiEvent&) = delete;

    void AddListener(std::function<void()> listener);
    /// Removes the code listeners; the scene's operation listeners stay.
    void RemoveAllListeners();
    /// Calls the operation `operation` of `target` on every invocation.
    void AddOperationListener(Component& target, std::string operation);
    void RemoveAllOperationListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int operationListenerCount() const { return static_cast<int>(operations_.size()); }

    /// Calls every listener; a nested invocation of the same event from a listener is refused.
    void Invoke();
    /// Points operation listeners whose target was copied at the copy.
    void Remap(const CloneMap& map);

private:
    struct OperationCall {
        Component* target;
        std::string operation;
    };
    std::vector<OperationCall> operations_;
    std::vector<std::function<void()>> listeners_;
    bool invoking_ = false;
    bool listenersCleared_ = false;
    bool operationsCleared_ = false;
};

}  // namespace engine
