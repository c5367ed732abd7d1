#pragma once
#include <cstdint>

namespace engine {
class Runtime;
}

namespace app {

/// Counts the levels won in a run by watching the saved record's level counter, which moves on
/// (or wraps round to the first level) exactly when a level is won.
class LevelWins {
public:
    /// Looks at the live record after a frame; returns the wins so far.
    std::uint64_t Update(const engine::Runtime& runtime);
    std::uint64_t count() const { return wins_; }
    /// Unscaled game time of the last win.
    double lastWinAt() const { return lastWinAt_; }
    /// A scene was loaded after the last win: the won level has been left.
    bool leftSinceLastWin(const engine::Runtime& runtime) const;

private:
    int counter_ = -1;
    std::uint64_t wins_ = 0;
    double lastWinAt_ = 0.0;
    std::uint64_t loadsAtWin_ = 0;
};

}  // namespace app
