#pragma once
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "app/desktop/FontAtlas.h"
#include "app/desktop/HapticFeedback.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshCatalog.h"
#include "app/desktop/UiLayout.h"

namespace engine {
class Runtime;
}

namespace app {

struct GlFunctions;
class GlRenderer;
class UiRenderer;

/// What every front end with a picture shows and how it takes presses, whatever the platform
/// under it (the desktop's window, the page's canvas): the scene and the UI drawn into the
/// portrait picture letterboxed in the drawable, the service screens over them, the haptic glow,
/// short notices and the log's alerts, and the pause screen; presses routed to the service
/// screens first, then to the UI.
class GameScreen {
public:
    GameScreen();
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    /// Sets up drawing on the current context: the font (a log line when it is missing), the
    /// game's meshes, both renderers, and the meshes' bounds in the runtime. False, with `error`,
    /// when the context cannot draw them.
    bool Init(GlFunctions& gl, engine::Runtime& runtime, const char* fontFile, std::string& error);
    /// Drops the GL objects; call while the context is still current.
    void Release();

    /// Lays the picture out in a drawable of `width` x `height` pixels.
    void Fit(int width, int height);
    /// Before the runtime's frame: the stick follows its fingers and keys, and the main camera
    /// learns the picture's size.
    void BeforeFrame(engine::Runtime& runtime);
    /// A press (0), move (1) or lift (2) of `pointer` at viewport point `p`.
    void Pointer(engine::Runtime& runtime, std::int64_t pointer, int kind, const glm::vec2& p);
    /// Lets go of everything held (a pause).
    void ReleaseAll() { input.ReleaseAll(layout); }
    /// Takes the taps' layout from the runtime without drawing (frames that are not shown).
    void Collect(engine::Runtime& runtime);
    /// Draws the frame at `now` (seconds of real time); with `pausedHint`, the pause screen
    /// saying it.
    void Draw(engine::Runtime& runtime, int width, int height, double now, const char* pausedHint);

    /// A short notice over the game for 1.6 seconds.
    void Toast(std::string text, double now);

    MeshCatalog meshes;
    FontAtlas font;
    UiLayout layout;
    InputRouter input;
    HapticFeedback haptics;
    Letterbox box;

private:
    void ShowNextAlert(double now);

    GlFunctions* gl_ = nullptr;
    std::unique_ptr<GlRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    std::string toast_;
    double toastUntil_ = 0.0;
    bool toastIsAlert_ = false;
    std::deque<std::string> alerts_;  // what the log said the player must see, one at a time
};

}  // namespace app
