#pragma once
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

/// `--tap PATH` (any number, in order): presses the button at each scene path ("Canvas/Shop/...")
/// as soon as it is shown and usable, one after the other, as a person would tap them; a purchase
/// tapped this way is decided by the store (the `purchases.result` setting, or the person on the
/// store's sheet). It lets a run reach a screen or a purchase that the autopilot never touches.
class TapScript {
public:
    explicit TapScript(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    /// Before each frame; at most one tap a frame.
    void Step(engine::Runtime& runtime);
    bool done() const { return next_ >= paths_.size(); }

private:
    std::vector<std::string> paths_;
    std::size_t next_ = 0;
};

}  // namespace app
