#pragma once
#include <functional>
#include <vector>

class Target;

/// The event a raft marker raises when it is enabled (true) or disabled (false). Listeners are
/// called in the order they subscribed; one that unsubscribes during a call is not called again,
/// and one that subscribes during a call hears from the next one on.
class TargetStateEvent {
public:
    using Handler = std::function<void(Target& target, bool active)>;

    /// Adds a listener and returns the id that removes it (never 0).
    int Subscribe(Handler handler);
    void Unsubscribe(int id);
    bool HasListeners() const;
    void Raise(Target& target, bool active);

private:
    void Settle();

    struct Entry {
        int id = 0;
        Handler handler;
    };
    std::vector<Entry> entries_;
    /// Listeners added during a call: adding to `entries_` then could move the handler running.
    std::vector<Entry> pending_;
    int nextId_ = 1;
    int raising_ = 0;
};
