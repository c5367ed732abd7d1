/*
 * Runs the game in an SDL window, from start-up to the exit status. Run first gets a window and GL
 * context, then the data folder lock, the runtime and its drawing, and last the optional sound and
 * controller. Its loop drains the events, advances the runtime unless paused, syncs the sound,
 * then draws, reads a picture if one is wanted, and swaps. The SDL handles, the screen and the
 * mixer live in State, which the event code, the drawing and the sound share. State must go before
 * the runtime, because its parts read from it.
 */
#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunSetup.h"
#include "app/TapScript.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/GlFunctions.h"
#include "app/desktop/GameScreen.h"
#include "app/desktop/HapticFeedback.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/KeyBindings.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshCatalog.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/ServiceScreens.h"
#include "app/desktop/SoundMixer.h"
#include "app/desktop/UiLayout.h"
#include "app/desktop/UiRenderer.h"
#include "engine/AnimationSystem.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneCatalog.h"

namespace app {
namespace {

// The sound device's format record, read off the device's open call, so the code names it for
// what it holds: the rate, sample layout, channels and the callback that fills it.
template <class R, class... A>
std::tuple<A...> ArgumentsOf(R (*)(A...));
using AudioFormat = std::remove_cv_t<
    std::remove_pointer_t<std::tuple_element_t<2, decltype(ArgumentsOf(&SDL_OpenAudioDevice))>>>;


// The size the window opens at, a 9:16 portrait; it can be resized afterwards, so nothing later
// may count on these numbers.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kSampleRate = 48000;
constexpr std::uint64_t kDefaultScreenshotFrames = 60;
// A screenshot run draws only its last frames: the picture is the game's state at that frame,
// which no earlier drawing changes, and a long run (a whole level) then takes seconds.
constexpr std::uint64_t kScreenshotDrawnFrames = 30;
// Eight milliseconds, which caps the window at about 125 pictures a second where the swap does not
// wait.
constexpr double kShortestFrame = 1.0 / 125.0;

// SDL calls this on its own audio thread, so the main thread locks the device before it touches
// the mixer. Mix takes a count of stereo frames: two 4-byte floats make 8 bytes, so a buffer of
// 8192 bytes asks for 1024 frames.
void AudioCallback(void* user, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                        static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

// SDL reads these attributes when it creates a window and its context, so they must be set before
// each try. The reset clears what the earlier try asked for. The version becomes 3.0 for GLES and
// 3.3 for the desktop core profile.
void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}


}  // namespace

// Owns what Run acquires from SDL, along with the screen and the mixer. A null or zero handle
// means that step has not succeeded, so the destructor can clean up after a start that stopped
// halfway.
struct DesktopApp::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_AudioDeviceID audio = 0;
    SDL_GameController* controller = nullptr;
    // Set once SDL_Init has succeeded; only then does the destructor call SDL_Quit.
    bool sdl = false;

    GlFunctions gl;
    GameScreen screen;
    // Null in a screenshot run or without an audio subsystem. It can also exist while `audio` is
    // 0, when the device failed to open, so the two are tested separately.
    std::unique_ptr<SoundMixer> mixer;

    bool running = true;
    bool paused = false;
    bool fullscreen = false;

    ~State() {
        // GL objects go while their context is current.
        screen.Release();
        // Closing the device ends the callback. The mixer it uses is a member, destroyed only
        // after this body, so the callback never sees a dead mixer.
        if (audio) SDL_CloseAudioDevice(audio);
        if (controller) SDL_GameControllerClose(controller);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_Quit();
    }

    // Seconds on SDL's high-resolution counter. The starting point is arbitrary, so only
    // differences between two readings mean something.
    double Now() const {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // Mouse positions come in window units, while the letterbox is laid out in drawable pixels,
    // and on a high-density screen the two differ: a window 540 units wide may have 1080 pixels.
    // Both sizes are therefore passed on, read afresh because either can change.
    glm::vec2 ToViewport(float windowX, float windowY) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return screen.box.WindowToViewport({windowX, windowY}, {static_cast<float>(ww), static_cast<float>(wh)},
                                    {dw, dh});
    }

    void Toast(std::string text) { screen.Toast(std::move(text), Now()); }
};

DesktopApp::DesktopApp(const Options& options) : options_(options) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
DesktopApp::~DesktopApp() = default;

// Each start-up failure writes one line and returns its own status; the handles gained so far stay
// in State, whose destructor frees them. On the normal way out the order of the last lines
// matters: sound, listener and State go while the runtime still exists.
int DesktopApp::Run(std::ostream& out, std::ostream& err) {
    state_ = std::make_unique<State>();
    State& s = *state_;
    const bool screenshot = !options_.screenshot.empty();

    // Touches are handled as touches; no made-up mouse events from them, and none the other way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only video and events are required. Sound and controllers are started separately further
    // down, so a failure there does not end the run.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "skiffmelee: cannot open a window (" << SDL_GetError()
            << "); run with --headless to play without one\n";
        return 3;
    }
    s.sdl = true;
    // With no display SDL falls back to drawing off screen. That serves screenshots (and a run that
    // asked for it), but a player would get a window nobody can see.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An off-screen driver is accepted when the environment named that very driver:
    // SDL_VIDEODRIVER=dummy with driver "dummy" goes on, while "dummy" picked by SDL itself stops
    // here.
    if (!screenshot && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        err << "skiffmelee: no display to open a window on; run with --headless to play without one\n";
        return 3;
    }

    // GLES 3.0 first (what phones and browsers have); desktop GL 3.3 where a driver has no GLES.
    for (bool es : {true, false}) {
        SetContextAttributes(es);
        s.window = SDL_CreateWindow("Skiff Melee", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kWindowWidth, kWindowHeight,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!s.window) break;
        s.context = SDL_GL_CreateContext(s.window);
        if (s.context) {
            s.gl.es = es;
            break;
        }
        // The window was made for the GLES attributes, so the desktop GL try needs a new one.
        // Clearing the pointer keeps the destructor from destroying it twice.
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    if (!s.window || !s.context) {
        err << "skiffmelee: cannot open a window with OpenGL ES 3.0 or OpenGL 3.3 (" << SDL_GetError()
            << "); run with --headless to play without one\n";
        return 3;
    }
    SDL_SetWindowMinimumSize(s.window, 180, 320);
    std::string missing;
    // Needs the current context that SDL_GL_CreateContext has just made, since GL entry points are
    // looked up through it.
    if (!s.gl.Load(&SDL_GL_GetProcAddress, missing)) {
        err << "skiffmelee: the OpenGL driver lacks " << missing << '\n';
        return 1;
    }
    // Screenshots are drawn as fast as they can be; a window waits for the screen's refresh.
    SDL_GL_SetSwapInterval(screenshot ? 0 : 1);
    if (!s.gl.es) s.gl.glEnable(0x8642);  // GL_PROGRAM_POINT_SIZE: always on in GLES
    const auto* glVersion = reinterpret_cast<const char*>(s.gl.glGetString(GL_VERSION));
    const auto* glRenderer = reinterpret_cast<const char*>(s.gl.glGetString(GL_RENDERER));
    // Put together before the runtime exists and kept, because the log it goes to belongs to the
    // runtime.
    const std::string driverLine = "desktop: " + driver + " window, " + (glVersion ? glVersion : "?") +
                                   " on " + (glRenderer ? glRenderer : "?");

    const engine::RuntimeOptions runtimeOptions = RuntimeOptionsFor(options_);
    std::string lockWarning;
    // Held until Run returns. It is declared before the runtime, so it is destroyed after it, and
    // the folder stays locked for as long as the runtime lives.
    const auto lock = LockDataFolder(runtimeOptions, err, lockWarning);
    if (!lock) return 1;
    engine::Runtime runtime(runtimeOptions);
    ConnectOutput(runtime, out, err, options_.quiet);
    ConnectLog(runtime, err, options_.log);
    if (!lockWarning.empty()) runtime.services().log().Write("save: " + lockWarning);
    runtime.services().log().Write(driverLine);
    DesktopSettings settings(runtime.services().preferences());

    std::string error;
    if (!s.screen.Init(s.gl, runtime, SKIFF_FONT_FILE, error)) {
        err << "skiffmelee: cannot set up drawing: " << error << '\n';
        return 1;
    }

    scenes::RegisterAllScenes(runtime, options_.gameData.string());
    const std::string start = options_.scene.empty() ? scenes::StartSceneName() : options_.scene;
    // The name can only be checked once the scenes are registered. An unknown one ends the run
    // before sound or any scene is started.
    if (!runtime.HasScene(start)) {
        err << "skiffmelee: no scene named \"" << start << "\"; scenes are: " << scenes::SceneNames() << '\n';
        return 2;
    }

    // Sound: optional, a machine without a sound device plays silently.
    if (!screenshot && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // The mixer is made before the device, because the callback gets its address and may run
        // as soon as the device is unpaused.
        s.mixer = std::make_unique<SoundMixer>(kSampleRate);
        s.mixer->SetMuted(settings.muted());
        AudioFormat want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &AudioCallback;
        want.userdata = s.mixer.get();
        AudioFormat have{};
        // With no allowed changes (the last 0), SDL converts to the wanted format itself, so the
        // callback can count on stereo floats at 48000 Hz.
        s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (s.audio)
            SDL_PauseAudioDevice(s.audio, 0);
        else
            runtime.services().log().Write(std::string("desktop: no sound device (") + SDL_GetError() + ")");
    }
    // SDL reports controllers already plugged in as added devices, so the event loop opens them
    // the same way as later ones.
    if (!screenshot) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    // Captures State and the settings by reference, which is why it is removed before State goes.
    // The switch is read at each pulse, so the H key takes effect with the next one.
    runtime.services().haptics().SetListener([&](engine::HapticPulse pulse) {
        if (!settings.haptics()) return;
        s.screen.haptics.Play(pulse, s.Now());
        if (s.controller) {
            const float rumble = HapticFeedback::LookOf(pulse).rumble;
            // Scales the strength to SDL's 16-bit range: a rumble of 0.5 becomes 32767. The length
            // goes from seconds to milliseconds, so 0.2 becomes 200.
            const auto strength = static_cast<Uint16>(rumble * 65535.0f);
            SDL_GameControllerRumble(s.controller, strength, strength,
                                     static_cast<Uint32>(HapticFeedback::LookOf(pulse).seconds * 1000.0f));
        }
    });

    runtime.LoadSceneNow(start);

    // A pause is the game losing the player's attention and a resume is it coming back, as on a
    // phone: the components hear focus lost and paused (the play time stops and the progress is
    // saved), then resumed and focus gained (the play time counts again), once each.
    auto pause = [&](bool paused) {
        // One minimise can bring both a minimised and a focus-lost event. The second finds the
        // state unchanged and stops here, so the components are not told twice.
        if (s.paused == paused) return;
        s.paused = paused;
        // Held input is let go now because a finger or mouse button lifted during the pause never
        // reaches the screen: `pointer` drops it.
        if (paused) s.screen.ReleaseAll();
        if (paused) runtime.SetApplicationFocus(false);
        runtime.SetApplicationPaused(paused);
        if (!paused) runtime.SetApplicationFocus(true);
        if (s.audio) SDL_PauseAudioDevice(s.audio, paused ? 1 : 0);
    };
    // A person decides each purchase on the store's sheet, unless the setting does.
    runtime.services().store().AskPerson(true);
    // Mouse and fingers both arrive here, with kind 0 for down, 1 for moved and 2 for up. The
    // press that ends a pause is used up by that and not passed on, so it cannot also press a
    // button beneath the pause screen.
    auto pointer = [&](std::int64_t id, int kind, const glm::vec2& p) {
        if (s.paused) {
            if (kind == 0) pause(false);  // a tap on the pause screen resumes
            return;
        }
        s.screen.Pointer(runtime, id, kind, p);
    };

    // An explicit --frames wins. Without it a screenshot run stops after 60 frames, and a window
    // gets 0, which sets no limit.
    const std::uint64_t maxFrames =
        options_.frames.value_or(screenshot ? kDefaultScreenshotFrames : 0);  // 0: until closed
    const double step = 1.0 / options_.fps;
    std::uint64_t frames = 0;
    // With --autopilot the window shows the headless run's player at work, on the same seed.
    std::optional<Autopilot> pilot;
    if (options_.autopilot) {
        AutopilotSettings pilotSettings;
        pilotSettings.seed = RuntimeOptionsFor(options_).services.seed;
        pilot.emplace(runtime, pilotSettings);
    }
    TapScript taps(options_.taps);
    double last = s.Now();
    std::vector<std::uint8_t> pixels;
    bool captureAsked = false;
    int captures = 0;
    int status = 0;

    while (s.running) {
        // The game's settings screen writes the same switches as the M and H keys.
        if (settings.Reload() && s.mixer) {
            // The audio thread may be inside Mix at this moment, and the lock keeps it out while
            // the mixer changes. Without a device there is no such thread and nothing to lock.
            if (s.audio) SDL_LockAudioDevice(s.audio);
            s.mixer->SetMuted(settings.muted());
            if (s.audio) SDL_UnlockAudioDevice(s.audio);
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    s.running = false;
                    break;
                case SDL_WINDOWEVENT:
                    // A screenshot run goes on whatever happens to its window, since a pause would
                    // stop the frame count it waits for.
                    if (screenshot) break;
                    // Focus lost or the window minimised pauses; the focus comes back with the
                    // player's resume (a tap or Esc on the pause screen), not with the window's.
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        pause(true);
                    break;
                case SDL_KEYDOWN: {
                    const SDL_Scancode key = ev.key.keysym.scancode;
                    // A direction is simply set again by key repeats, so it may stand before the
                    // repeat check below.
                    if (auto dir = StickKeyFor(key)) s.screen.input.SetKey(*dir, true);
                    // The keys below are switches; without this, holding M or F11 would flip them
                    // over and over.
                    if (ev.key.repeat) break;
                    if (key == SDL_SCANCODE_ESCAPE) pause(!s.paused);
                    if (key == SDL_SCANCODE_F11) {
                        s.fullscreen = !s.fullscreen;
                        SDL_SetWindowFullscreen(s.window, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    }
                    if (key == SDL_SCANCODE_M) {
                        settings.SetMuted(!settings.muted());
                        // SetMuted has already changed the settings' own copy, so the Reload at
                        // the top of the loop will see no difference. The mixer has to be told
                        // here.
                        if (s.mixer) {
                            if (s.audio) SDL_LockAudioDevice(s.audio);
                            s.mixer->SetMuted(settings.muted());
                            if (s.audio) SDL_UnlockAudioDevice(s.audio);
                        }
                        s.Toast(settings.muted() ? "Sound off" : "Sound on");
                    }
                    // Only noted here, because the picture can be read only after the next Draw.
                    if (key == SDL_SCANCODE_F12) captureAsked = true;
                    if (key == SDL_SCANCODE_H) {
                        settings.SetHaptics(!settings.haptics());
                        s.Toast(settings.haptics() ? "Haptics on" : "Haptics off");
                    }
                    break;
                }
                case SDL_KEYUP:
                    // Handled during a pause too, so a direction let go on the pause screen does
                    // not stay held after it.
                    if (auto dir = StickKeyFor(ev.key.keysym.scancode)) s.screen.input.SetKey(*dir, false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // The hint above already turns off mouse events made from touches; the check
                    // on `which` keeps a touch from counting twice should one still arrive.
                    if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                        pointer(
                            InputRouter::kMouse, 0,
                            s.ToViewport(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    // Movement matters only as a drag, so motion without the left button held is
                    // ignored.
                    if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID)
                        pointer(
                            InputRouter::kMouse, 1,
                            s.ToViewport(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                        pointer(
                            InputRouter::kMouse, 2,
                            s.ToViewport(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // SDL gives finger positions as fractions of the window. They are scaled to
                    // window units so that ToViewport treats them like the mouse: 0.5 across a
                    // 540-wide window is 270.
                    int ww = 0, wh = 0;
                    SDL_GetWindowSize(s.window, &ww, &wh);
                    const int kind = ev.type == SDL_FINGERDOWN ? 0 : ev.type == SDL_FINGERMOTION ? 1 : 2;
                    // The finger's own id goes along, so several fingers stay apart from each
                    // other.
                    pointer(static_cast<std::int64_t>(ev.tfinger.fingerId), kind,
                            s.ToViewport(ev.tfinger.x * static_cast<float>(ww),
                                         ev.tfinger.y * static_cast<float>(wh)));
                    break;
                }
                case SDL_CONTROLLERDEVICEADDED:
                    // The first controller is the one used; others are ignored while it is open.
                    // Here `which` is a device index, but in the removal event below it is an
                    // instance id, hence the different lookup there.
                    if (!s.controller) s.controller = SDL_GameControllerOpen(ev.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    if (s.controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.controller)) ==
                                            ev.cdevice.which) {
                        SDL_GameControllerClose(s.controller);
                        s.controller = nullptr;
                        // Centres the stick, or its last tilt would go on steering with no
                        // controller attached.
                        s.screen.input.SetPadStick(glm::vec2(0.0f));
                    }
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                    if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_START) pause(!s.paused);
                    break;
                default:
                    break;
            }
        }
        // Closing the window ends the loop before another frame is run or drawn.
        if (!s.running) break;

        const double now = s.Now();
        const double real = now - last;
        // Updated during a pause as well, so the time spent paused is not handed to the game as
        // one huge frame on resuming.
        last = now;

        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(s.window, &dw, &dh);
        s.screen.Fit(dw, dh);

        if (!s.paused) {
            if (s.controller) {
                const float x = SDL_GameControllerGetAxis(s.controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
                const float y = SDL_GameControllerGetAxis(s.controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
                // SDL's vertical axis grows downwards and is turned round here: a stick pushed
                // fully up reads about -32767 and becomes about 1.
                s.screen.input.SetPadStick({x, -y});
            }
            // Input, autopilot and scripted tap all act before Frame, so the frame that follows
            // runs with their effect.
            s.screen.BeforeFrame(runtime);
            if (pilot) pilot->Step();
            taps.Step(runtime);
            // A screenshot run advances by the fixed step, so the game time it reaches does not
            // depend on how fast the machine is.
            runtime.Frame(screenshot ? step : real);
            ++frames;
        }
        if (s.mixer) {
            if (s.audio) SDL_LockAudioDevice(s.audio);
            // Runs under the device lock because the callback mixes from the same object. It also
            // runs while paused.
            s.mixer->Sync(runtime);
            if (s.audio) SDL_UnlockAudioDevice(s.audio);
        }

        const bool done = (maxFrames > 0 && frames >= maxFrames) ||
                          (options_.seconds && runtime.time().unscaledTime() >= *options_.seconds);
        // With 60 frames, drawing starts once the counter reaches 30. When --seconds is given each
        // frame is drawn, because the number of the last one is not known in advance.
        const bool draw = !screenshot || options_.seconds || frames + kScreenshotDrawnFrames >= maxFrames;
        if (!draw) {
            // Taps still land on what the screen holds.
            s.screen.Collect(runtime);
            continue;
        }

        s.screen.Draw(runtime, dw, dh, s.Now(),
                      s.paused ? "Esc or tap to play on\nM sound \xC2\xB7 H haptics \xC2\xB7 F11 full screen" : nullptr);

        // The picture is read before the swap, which may leave the back buffer undefined.
        auto capture = [&](const std::filesystem::path& file) {
            s.gl.glFinish();
            // Four bytes a pixel: 540 by 960 needs 2073600. The cast comes first so that the
            // product is worked out in size_t, not int.
            pixels.resize(static_cast<std::size_t>(dw) * dh * 4);
            s.gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
            s.gl.glReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            return WriteScreenshot(file, dw, dh, pixels, error);
        };
        // True at most once, because `done` also ends the loop below. A failed write still lets
        // the run finish and shows in the exit status.
        if (done && screenshot && !capture(options_.screenshot)) {
            err << "skiffmelee: " << error << '\n';
            status = 1;
        }
        if (captureAsked) {
            captureAsked = false;
            const std::filesystem::path dir = runtime.services().dataDir() / "screenshots";
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            // The time has a resolution of one second, so the counter keeps two pictures taken
            // within the same second from sharing a name.
            const std::filesystem::path file = dir / ("skiffmelee-" + std::to_string(std::time(nullptr)) +
                                                      "-" + std::to_string(++captures) + ".png");
            if (capture(file)) {
                // The toast is first drawn in the next picture, so it does not appear in the saved
                // one.
                s.Toast("Picture saved");
                runtime.services().log().Write("desktop: saved " + file.string());
            } else {
                runtime.services().log().Write("desktop: " + error);
            }
        }
        SDL_GL_SwapWindow(s.window);
        if (done) s.running = false;
        // Where the driver does not wait for the screen, do not draw much faster than it shows.
        if (!screenshot) {
            const double spent = s.Now() - now;
            // Waits out the rest of the 8 ms, cut to whole milliseconds: a loop that took 3.5 ms
            // sleeps for 4.
            if (spent < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
        }
    }

    char line[160];
    // The buffer bounds the line, so a very long scene name is cut short instead of overrunning
    // it.
    std::snprintf(line, sizeof line, "summary: %llu frames, %.3f s of game time, %zu events, scene \"%s\"",
                  static_cast<unsigned long long>(frames), runtime.time().unscaledTime(),
                  runtime.events().count(), runtime.activeSceneName().c_str());
    out << line << '\n';
    // Everything that draws or plays goes before the runtime it reads.
    if (s.audio) {
        SDL_CloseAudioDevice(s.audio);
        // Zeroed so that State's destructor does not close the device a second time.
        s.audio = 0;
    }
    // The listener refers to State, which the next line destroys.
    runtime.services().haptics().SetListener({});
    state_.reset();
    // Trouble with the kept progress gives 1 whatever came before; otherwise the screenshot's own
    // status stands.
    return ProgressKeptStatus(runtime, err) != 0 ? 1 : status;
}

}  // namespace app
