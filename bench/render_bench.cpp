// How long the window takes for one frame of a level at 540 x 960, off screen with
// SDL_VIDEODRIVER=offscreen (Mesa's software renderer here, so a real GPU only does better).
// The seeded autopilot plays the training and the first level's first stage without drawing, so
// the frames timed show its grown raft (eight cells and their crew) in the second stage, with
// that stage's rafts and pieces at sea; each frame is one game step, the whole scene drawn, and
// the picture finished. Prints one figure: ms per frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "app/desktop/GameMeshes.h"
#include "app/desktop/GlFunctions.h"
#include "app/desktop/GlRenderer.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshCatalog.h"
#include "engine/AnimationSystem.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmSeconds = 100.0;  // into the second stage: more rafts at sea, a bigger raft
constexpr int kTimedFrames = 300;

int Fail(const std::string& what) {
    std::fprintf(stderr, "render_bench: %s (%s)\n", what.c_str(), SDL_GetError());
    return 1;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL's video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window) return Fail("cannot open an offscreen window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return Fail("cannot create an OpenGL ES 3.0 context (bash scripts/install-deps.sh --display)");
    SDL_GL_SetSwapInterval(0);
    // Everything drawn goes before the context does.
    const int status = [&] {
        app::GlFunctions gl;
        std::string error;
        if (!gl.Load(&SDL_GL_GetProcAddress, error)) return Fail("the driver lacks " + error);

        const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "skiff-render-bench";
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        app::Options options;
        options.seed = 1;
        options.dataDir = dataDir.string();
        options.quiet = true;
        engine::Runtime runtime(app::RuntimeOptionsFor(options));

        app::MeshCatalog meshes;
        app::GameMeshes::Register(meshes);
        app::GlRenderer renderer;
        if (!renderer.Init(gl, meshes, error)) return Fail("cannot set up drawing: " + error);
        meshes.ExportBounds(runtime.animation().meshes());
        scenes::MeshNames::Register(runtime.animation().meshes());
        scenes::RegisterAllScenes(runtime);
        runtime.LoadSceneNow(scenes::StartSceneName());

        app::AutopilotSettings pilotSettings;
        pilotSettings.seed = 1;
        app::Autopilot pilot(runtime, pilotSettings);
        const app::Letterbox box = app::Letterbox::Fit(kWidth, kHeight);
        auto frame = [&] {
            pilot.Step();
            if (engine::Camera* camera = engine::Camera::main(runtime))
                camera->SetPixelSize(box.width, box.height);
            runtime.Frame(kStep);
        };
        while (runtime.time().unscaledTime() < kWarmSeconds) frame();

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedFrames; ++i) {
            frame();
            gl.glViewport(0, 0, kWidth, kHeight);
            gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderer.Render(runtime, box, {0.0f, 0.0f});
            gl.glFinish();
            SDL_GL_SwapWindow(window);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
            kTimedFrames;
        std::printf("%.2f ms per frame at %d x %d (%s, scene \"%s\")\n", ms, kWidth, kHeight,
                    reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER)),
                    runtime.activeSceneName().c_str());
        return 0;
    }();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
