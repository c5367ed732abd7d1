#pragma once
#include <functional>
#include <string_view>

namespace engine {

/// What happened in the game, one line per event, for whoever watches a run: the headless
/// runner prints each line with the game time, tests collect them. Unlike the log, these lines
/// are part of what a run does: the same seed gives the same lines.
class EventFeed {
public:
    using Listener = std::function<void(std::string_view)>;
    /// The line is transient: a listener copies what it keeps.
    void Emit(std::string_view line) {
        ++count_;
        if (listener_) listener_(line);
    }
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    std::size_t count() const { return count_; }

private:
    Listener listener_;
    std::size_t count_ = 0;
};

}  // namespace engine
