/*
 * Keeps two lists of listeners and runs them so that a listener may change either list during the
 * call. Invoke moves both lists into locals, walks those, then joins them with whatever the calls
 * put in the members.
 */
#include "engine/UiEvent.h"

#include <iterator>

#include "engine/CloneMap.h"
#include "engine/Component.h"

namespace engine {

void UiEvent::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void UiEvent::RemoveAllListeners() {
    listeners_.clear();
    // Clearing the member does not reach the list Invoke is walking; this flag keeps those
    // listeners from being put back.
    if (invoking_) listenersCleared_ = true;
}

void UiEvent::AddOperationListener(Component& target, std::string operation) {
    operations_.push_back({&target, std::move(operation)});
}

void UiEvent::RemoveAllOperationListeners() {
    operations_.clear();
    if (invoking_) operationsCleared_ = true;
}

void UiEvent::Invoke() {
    if (invoking_) return;
    invoking_ = true;
    listenersCleared_ = false;
    operationsCleared_ = false;
    // Call from lists of our own: what the listeners add lands in the members and joins after.
    std::vector<OperationCall> ops = std::move(operations_);
    operations_.clear();
    std::vector<std::function<void()>> fns = std::move(listeners_);
    listeners_.clear();

    for (const OperationCall& op : ops) op.target->CallOperation(op.operation);
    for (const auto& f : fns) f();

    if (!operationsCleared_) {
        ops.insert(ops.end(), std::make_move_iterator(operations_.begin()),
                   std::make_move_iterator(operations_.end()));
        operations_ = std::move(ops);
    }
    // With A and B listed, an A that adds C leaves A, B, C; an A that clears and then adds C still
    // lets B run, but leaves only C.
    if (!listenersCleared_) {
        fns.insert(fns.end(), std::make_move_iterator(listeners_.begin()),
                   std::make_move_iterator(listeners_.end()));
        listeners_ = std::move(fns);
    }
    invoking_ = false;
}

void UiEvent::Remap(const CloneMap& map) {
    for (OperationCall& op : operations_) op.target = map.Remap(op.target);
}

}  // namespace engine
