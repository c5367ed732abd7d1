/*
 * Runs the game inside a browser page. Start builds the one App, sets up drawing, the runtime,
 * sound and the callbacks in that order, and returns; from then on the browser drives everything
 * through theApp. Each animation frame goes through App::Frame, which fits the canvas, steps the
 * game unless it is paused, draws it and syncs a changed save. Between frames the event handlers
 * turn touches, mouse and keys into pointer, stick and pause calls. The page pulls its sound
 * blocks through skiff_mix, and skiff_describe reports the screen as JSON.
 */
#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/RunSetup.h"
#include "app/ScreenReader.h"
#include "app/ScreenView.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/GameScreen.h"
#include "app/desktop/GlFunctions.h"
#include "app/desktop/SoundMixer.h"
#include "app/web/WebGlLookup.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "scenes/SceneCatalog.h"

// The page's audio: a processor node that asks the module for each block (skiff_mix). Browsers
// start audio only after a gesture, so the page resumes it on the first touch or key.
EM_JS(int, skiff_audio_open, (int sampleRate), {
    const AudioContext = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!AudioContext) return 0;
    const ctx = new AudioContext({ sampleRate: sampleRate });
    const frames = 1024;
    const node = ctx.createScriptProcessor(frames, 0, 2);
    const buffer = _malloc(frames * 2 * 4);
    node.onaudioprocess = (e) => {
        const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        _skiff_mix(buffer, frames);
        const mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * 2);
        for (let i = 0; i < frames; ++i) {
            // The mix is interleaved: frame 3 has its left sample at index 6 and its right one at
            // 7.
            left[i] = mixed[2 * i];
            right[i] = mixed[2 * i + 1];
        }
    };
    node.connect(ctx.destination);
    const resume = () => { if (ctx.state !== "running") ctx.resume(); };
    for (const kind of ["touchstart", "touchend", "mousedown", "keydown"])
        globalThis.addEventListener(kind, resume, { capture: true });
    Module.skiffAudio = ctx;
    return 1;
});
EM_JS(void, skiff_audio_pause, (int paused), {
    if (Module.skiffAudio) paused ? Module.skiffAudio.suspend() : Module.skiffAudio.resume();
});
// Writes the data folder to IndexedDB; the page also calls it before it goes away.
EM_JS(void, skiff_sync_saves, (), { if (Module.skiffSyncSaves) Module.skiffSyncSaves(); });
EM_JS(void, skiff_vibrate, (int ms), { if (globalThis.navigator && navigator.vibrate) navigator.vibrate(ms); });
EM_JS(void, skiff_first_frame, (), { if (Module.onFirstFrame) Module.onFirstFrame(); });

namespace app {
namespace {

// Given to both the mixer and the AudioContext; the two must agree, or the sound plays at the
// wrong pitch and speed.
constexpr int kSampleRate = 48000;
constexpr const char* kCanvas = "#canvas";
constexpr const char* kPausedHint = "Tap to play on";

// All state of the running page. The optional members are filled in by Start, since they need a
// runtime to be built on.
struct App {
    Options options;
    std::unique_ptr<engine::Runtime> runtime;
    std::optional<DesktopSettings> settings;
    GlFunctions gl;
    GameScreen screen;
    SoundMixer mixer{kSampleRate};
    bool sound = false;
    std::optional<Autopilot> pilot;
    std::optional<ScreenReader> reader;
    ScreenView view;
    std::string description;
    std::string preferencesFile;
    // -1 stands for "no file", so a preference file that already exists at the start causes one
    // sync on the first frame.
    long long preferencesStamp = -1;
    double last = 0.0;
    bool paused = false;
    bool drawnOnce = false;
    int drawableWidth = 1, drawableHeight = 1;
    double cssWidth = 1.0, cssHeight = 1.0;

    double Now() const { return emscripten_get_now() / 1000.0; }

    // Repeated calls with the same state end at the first line, so hiding a page that Escape has
    // already paused sends no second notice. The order is mirrored: focus goes before the pause
    // and comes back after it. Input is released first, so that no held finger or key carries over
    // into the resumed game.
    void Pause(bool pause) {
        if (paused == pause) return;
        paused = pause;
        if (paused) screen.ReleaseAll();
        // As in the window: a pause is a loss of focus too, which saves the record.
        if (paused) runtime->SetApplicationFocus(false);
        runtime->SetApplicationPaused(paused);
        if (!paused) runtime->SetApplicationFocus(true);
        if (sound) skiff_audio_pause(paused ? 1 : 0);
    }

    // `kind` is 0 for a press, 1 for a move and 2 for a release. While paused, a press is used up
    // by resuming and does not reach the buttons under it; moves and releases are dropped.
    void Pointer(std::int64_t id, int kind, double cssX, double cssY) {
        if (paused) {
            if (kind == 0) Pause(false);  // a tap on the pause screen resumes
            return;
        }
        const glm::vec2 p = screen.box.WindowToViewport({static_cast<float>(cssX), static_cast<float>(cssY)},
                                                        {static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                                                        {drawableWidth, drawableHeight});
        screen.Pointer(*runtime, id, kind, p);
    }

    // The canvas fills the page at the device's pixel ratio.
    void Resize() {
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        const double ratio = emscripten_get_device_pixel_ratio();
        // Rounds to the nearest device pixel: 412 CSS pixels at a ratio of 2.625 are 1081.5, which
        // gives 1082. The floor of 1 keeps a collapsed canvas from making Describe divide by zero.
        const int w = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
        const int h = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
        // Setting a canvas's size clears it and reallocates its buffer, so this is done only on a
        // real change. The letterbox below is fitted every time.
        if (w != drawableWidth || h != drawableHeight) {
            emscripten_set_canvas_element_size(kCanvas, w, h);
            drawableWidth = w;
            drawableHeight = h;
        }
        screen.Fit(drawableWidth, drawableHeight);
    }

    // After a write of the preference store (a save), its file is new: sync it to IndexedDB.
    void SyncIfSaved() {
        struct stat st {};
        // The stamp is the modification time in nanoseconds plus the file size: 5 s and 20 ns with
        // 300 bytes give 5000000320. Adding the size lets a rewrite within the same clock tick
        // show up when the length differs. Any difference counts, also a file that vanishes.
        const long long stamp = ::stat(preferencesFile.c_str(), &st) == 0
                                    ? static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec +
                                          static_cast<long long>(st.st_size)
                                    : -1;
        if (stamp == preferencesStamp) return;
        preferencesStamp = stamp;
        skiff_sync_saves();
    }

    void Frame() {
        const double now = Now();
        const double real = now - last;
        // Moves on during a pause too, so the first step after resuming covers one frame and not
        // the whole pause.
        last = now;
        Resize();
        // A pause stops only the simulation; the picture is still fitted and drawn, with the hint
        // over it. The pilot steps after BeforeFrame and ahead of the runtime, so what it does can
        // count in the same frame.
        if (!paused) {
            screen.BeforeFrame(*runtime);
            if (pilot) pilot->Step();
            runtime->Frame(real);
        }
        if (sound) mixer.Sync(*runtime);
        screen.Draw(*runtime, drawableWidth, drawableHeight, Now(), paused ? kPausedHint : nullptr);
        SyncIfSaved();
        // The page is told once, and only after a picture has really been drawn.
        if (!drawnOnce) {
            drawnOnce = true;
            skiff_first_frame();
        }
    }

    // What the tests see: CSS pixels from the page's top-left corner.
    const char* Describe() {
        // The result points into `description`, so it holds only until the next call.
        reader->Read(view);
        const glm::vec2 scale{static_cast<float>(cssWidth) / static_cast<float>(drawableWidth),
                              static_cast<float>(cssHeight) / static_cast<float>(drawableHeight)};
        auto rect = [&](const UiElement& e) {
            // Elements are in viewport pixels with y going up from the letterbox's lower edge,
            // while the page counts down from the top. With a drawable height of 1000, box.y 100
            // and an upper edge at 700, the top is 200 device pixels, or 100 CSS pixels at a scale
            // of 0.5.
            const float left = (static_cast<float>(screen.box.x) + e.min.x) * scale.x;
            const float top = (static_cast<float>(drawableHeight - screen.box.y) - e.max().y) * scale.y;
            char buf[120];
            std::snprintf(buf, sizeof buf, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", left, top,
                          e.size.x * scale.x, e.size.y * scale.y);
            return std::string(buf);
        };
        auto quoted = [](const std::string& s) {
            std::string q = "\"";
            for (char c : s) {
                // Escapes quotes and backslashes and drops control characters, which JSON does not
                // allow bare. The cast keeps UTF-8 bytes above 127, which would be negative in a
                // signed char and fail the test.
                if (c == '"' || c == '\\') q += '\\';
                if (static_cast<unsigned char>(c) >= 32) q += c;
            }
            return q + "\"";
        };
        description = "{\"scene\":" + quoted(view.scene) + ",\"paused\":" + (paused ? "true" : "false") +
                      ",\"afloat\":" + (view.playerAfloat ? "true" : "false");
        char buf[96];
        std::snprintf(buf, sizeof buf, ",\"player\":{\"x\":%.3f,\"z\":%.3f}", view.player.position.x,
                      view.player.position.z);
        description += buf;
        description += ",\"buttons\":[";
        // Cleared only when an entry is written: a button without an element in the layout is left
        // out and must not leave a stray comma. The break takes the first matching element, so a
        // button is listed once.
        bool first = true;
        for (const ScreenView::Button& b : view.buttons)
            for (const UiElement& e : screen.layout.elements())
                if (e.button == b.button) {
                    description += (first ? "" : ",") + std::string("{\"caption\":") + quoted(b.caption) +
                                   ",\"rect\":" + rect(e) + "}";
                    first = false;
                    break;
                }
        description += "]";
        for (const UiElement& e : screen.layout.elements())
            if (e.joystick) {
                description += ",\"stick\":" + rect(e);
                break;
            }
        // This last field also closes the object opened with "scene".
        char clock[64];
        std::snprintf(clock, sizeof clock, ",\"time\":%.3f}", runtime->time().unscaledTime());
        description += clock;
        return description.c_str();
    }
};

// Null until Start runs. The browser's callbacks and the exported functions reach the game through
// it.
App* theApp = nullptr;

// `code` names the key's place on the keyboard, not its letter, so the WASD block stays in place
// on other layouts.
std::optional<StickKey> KeyFor(const char* code) {
    const std::string c = code;
    if (c == "ArrowLeft" || c == "KeyA") return StickKey::Left;
    if (c == "ArrowRight" || c == "KeyD") return StickKey::Right;
    if (c == "ArrowUp" || c == "KeyW") return StickKey::Up;
    if (c == "ArrowDown" || c == "KeyS") return StickKey::Down;
    return std::nullopt;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    // Start registers this handler for touchcancel as well, which falls to 2 like touchend, so a
    // touch the browser takes away is also released.
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1 : 2;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the other fingers on the screen too; only the changed ones belong to it.
        if (t.isChanged) theApp->Pointer(t.identifier, kind, t.targetX, t.targetY);
    }
    return EM_TRUE;  // no scrolling, zooming or made-up mouse events under the thumb
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    // Only the left button plays. A move is checked by `buttons`, the set held down now, so
    // hovering without a press is ignored.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !(e->buttons & 1)) return EM_FALSE;
    const int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 0 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? 1 : 2;
    theApp->Pointer(InputRouter::kMouse, kind, e->targetX, e->targetY);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    App& a = *theApp;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Stick keys come before the repeat check because their release matters too. Returning true
    // keeps the arrow keys from scrolling the page.
    if (auto key = KeyFor(e->code)) {
        a.screen.input.SetKey(*key, down);
        return EM_TRUE;
    }
    // The remaining keys are switches that act on the first press; auto-repeat would flip them
    // back and forth while held.
    if (!down || e->repeat) return EM_FALSE;
    const std::string code = e->code;
    if (code == "Escape") {
        a.Pause(!a.paused);
    } else if (code == "KeyM") {
        a.settings->SetMuted(!a.settings->muted());
        // The mixer keeps its own mute state, so it is told along with the setting. Haptics need
        // no such step, as their listener reads the setting at each pulse.
        a.mixer.SetMuted(a.settings->muted());
        a.screen.Toast(a.settings->muted() ? "Sound off" : "Sound on", a.Now());
    } else if (code == "KeyH") {
        a.settings->SetHaptics(!a.settings->haptics());
        a.screen.Toast(a.settings->haptics() ? "Haptics on" : "Haptics off", a.Now());
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

// Hidden: the game pauses and loses focus, which saves the record; shown: it plays on.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    App& a = *theApp;
    if (e->hidden) {
        // Animation frames stop in a hidden page, so Frame would not get to sync what this pause
        // saves; it has to happen here.
        a.Pause(true);
        a.SyncIfSaved();
        skiff_sync_saves();
    } else {
        // Also ends a pause that was begun with Escape before the page was hidden.
        a.Pause(false);
        // Leaves the hidden time out of the next frame's step.
        a.last = a.Now();
    }
    return EM_FALSE;
}

void Loop(void*) { theApp->Frame(); }

}  // namespace

int WebApp::Start(const Options& options) {
    // Static because the loop and the callbacks go on using it after Start has returned.
    static App app;
    theApp = &app;
    app.options = options;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    // The tests take pictures of the canvas between frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // The context must be current before the functions are loaded and the screen is set up. A
    // handle of zero or less means failure.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::cerr << "skiffmelee: this browser gives the page no WebGL 2" << std::endl;
        return 1;
    }
    std::string missing;
    app.gl.es = true;
    if (!app.gl.Load(&WebGlLookup, missing)) {
        std::cerr << "skiffmelee: WebGL 2 lacks " << missing << std::endl;
        return 1;
    }

    const engine::RuntimeOptions runtimeOptions = RuntimeOptionsFor(options);
    app.runtime = std::make_unique<engine::Runtime>(runtimeOptions);
    engine::Runtime& runtime = *app.runtime;
    ConnectOutput(runtime, std::cout, std::cerr, options.quiet);
    ConnectLog(runtime, std::cerr, options.log);
    app.preferencesFile = (runtime.services().dataDir() / "preferences.xml").string();
    app.settings.emplace(runtime.services().preferences());
    std::string error;
    if (!app.screen.Init(app.gl, runtime, SKIFF_FONT_FILE, error)) {
        std::cerr << "skiffmelee: cannot set up drawing: " << error << std::endl;
        return 1;
    }
    scenes::RegisterAllScenes(runtime, options.gameData.string());
    const std::string start = options.scene.empty() ? scenes::StartSceneName() : options.scene;
    // Checked before sound and callbacks are set up, so a wrong name ends the start with 2 and no
    // loop running.
    if (!runtime.HasScene(start)) {
        std::cerr << "skiffmelee: no scene named \"" << start << "\"; scenes are: " << scenes::SceneNames() << std::endl;
        return 2;
    }
    // Without an AudioContext the game goes on silent, and `sound` keeps Frame and Pause from
    // touching audio.
    app.sound = skiff_audio_open(kSampleRate) != 0;
    app.mixer.SetMuted(app.settings->muted());
    runtime.services().haptics().SetListener([](engine::HapticPulse pulse) {
        if (!theApp->settings->haptics()) return;
        theApp->screen.haptics.Play(pulse, theApp->Now());
        // The browser wants whole milliseconds: a pulse of 0.25 s becomes 250.
        skiff_vibrate(static_cast<int>(HapticFeedback::LookOf(pulse).seconds * 1000.0f));
    });
    // A person decides each purchase on the store's sheet.
    runtime.services().store().AskPerson(true);
    runtime.LoadSceneNow(start);
    app.reader.emplace(runtime);
    if (options.autopilot) {
        AutopilotSettings pilot;
        // The pilot takes the runtime's own seed, so one value sets both.
        pilot.seed = runtimeOptions.services.seed;
        app.pilot.emplace(runtime, pilot);
    }

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, &OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, &OnMouse);
    // Keys are taken from the window, so the canvas does not need the keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, &OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, &OnVisibility);

    // Set just before the loop, so that loading time does not count as the first frame's step.
    app.last = app.Now();
    app.Resize();
    // The 0 for the rate means the browser's animation frames; the last 0 makes the call return
    // instead of holding Start here.
    emscripten_set_main_loop_arg(&Loop, nullptr, 0, 0);
    return 0;
}

}  // namespace app

extern "C" {

// `out` must have room for two floats per frame: the page's blocks of 1024 frames need 2048. It is
// called only once Start has opened the audio, so theApp is set by then.
EMSCRIPTEN_KEEPALIVE void skiff_mix(float* out, int frames) {
    app::theApp->mixer.Mix(out, static_cast<std::size_t>(frames));
}

EMSCRIPTEN_KEEPALIVE const char* skiff_describe() { return app::theApp ? app::theApp->Describe() : "{}"; }

}
