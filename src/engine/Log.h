#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The engine's log: plain lines, kept in memory for tests and handed to a sink (none by
/// default: the front end chooses). Lines carry no meaning for the program.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    void Write(std::string_view line);
    /// A line the player must also see on screen (progress kept aside, progress that could not
    /// be kept): written like any line, and held until a front end takes it.
    void Alert(std::string_view line);
    /// The alerts written since the last call, oldest first.
    std::vector<std::string> TakeAlerts();
    /// Where lines go besides the in-memory list; an empty sink keeps them quiet.
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    /// Keep at most this many lines in memory (0: keep none).
    void SetCapacity(std::size_t n) { capacity_ = n; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    Sink sink_;
    std::vector<std::string> lines_;
    std::vector<std::string> alerts_;
    std::size_t capacity_ = 4096;
};

}  // namespace engine
