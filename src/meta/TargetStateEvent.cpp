/*
 * Keeps two lists of listeners so that handlers may subscribe and unsubscribe while a raise is
 * running. raising_ counts nested raises, and Settle merges the lists only when it is back at 0.
 * Id 0 marks an entry as removed.
 */
#include "meta/TargetStateEvent.h"

#include <algorithm>

int TargetStateEvent::Subscribe(Handler handler) {
    const int id = nextId_++;
    (raising_ > 0 ? pending_ : entries_).push_back({id, std::move(handler)});
    return id;
}

void TargetStateEvent::Unsubscribe(int id) {
    for (Entry& e : entries_)
        if (e.id == id) e.id = 0;
    for (Entry& e : pending_)
        if (e.id == id) e.id = 0;
    // While a call goes through the list, removed entries are only marked: erasing would shift
    // the entries still to be called.
    if (raising_ == 0) Settle();
}

bool TargetStateEvent::HasListeners() const {
    auto live = [](const Entry& e) { return e.id != 0; };
    return std::any_of(entries_.begin(), entries_.end(), live) ||
           std::any_of(pending_.begin(), pending_.end(), live);
}

void TargetStateEvent::Raise(Target& target, bool active) {
    ++raising_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id != 0) entries_[i].handler(target, active);
    --raising_;
    if (raising_ == 0) Settle();
}

// With ids 1, 2, 3 and a handler that removes 2 and adds 4 during a raise, this leaves 1, 3, 4.
void TargetStateEvent::Settle() {
    auto gone = [](const Entry& e) { return e.id == 0; };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
    for (Entry& e : pending_)
        if (e.id != 0) entries_.push_back(std::move(e));
    pending_.clear();
}
