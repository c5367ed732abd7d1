#pragma once
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace app {

/// The game in a window: SDL2 for the window, input and sound, OpenGL ES 3.0 (or desktop GL
/// 3.3) for the picture. Plays the start scene (or --scene) as a person would.
///
/// Each loop: the window's events become presses of the UI model; the runtime runs one frame
/// of the real time that passed (the engine runs its fixed steps inside); the sound follows the
/// audio sources; the scene and the UI are drawn into the portrait picture, letterboxed in the
/// window. Esc pauses: the runtime is told (OnApplicationPause) and runs no frames until resumed,
/// which leaves the game's own time scale alone; losing the window's focus does the same and
/// tells OnApplicationFocus. With --screenshot every frame is one --fps step, and the picture
/// of the last frame is written before the program exits.
class DesktopApp {
public:
    explicit DesktopApp(const Options& options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Returns the process exit status: 0 done, 2 a bad scene name, 3 no window could be
    /// opened (no display), 1 anything else that failed (with one line on `err`).
    int Run(std::ostream& out, std::ostream& err);

private:
    struct State;
    Options options_;
    std::unique_ptr<State> state_;
};

}  // namespace app
