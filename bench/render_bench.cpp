// How long the window takes for one frame of a level at 540 x 960, off screen with
// SDL_VIDEODRIVER=offscreen (Mesa's software renderer here, so a real GPU only does better).
// Each timed frame is one game step, the whole scene drawn, and the picture finished.
//
// Two figures, ms per frame:
// 1. a full raft: the seeded autopilot plays into the first level's second stage, then every
//    cell of the player's 20 x 20 template is attached through the raft's own growth (regular
//    cells with turrets, fans, magnets, towers and tents among them), every crew place is
//    filled, and the five rafts of the enemy pool, grown and crewed, lie still in front of it,
//    in the picture of the widest view;
// 2. the autopilot's second stage as it plays it (its raft grown to eight cells and their crew,
//    that stage's rafts and pieces at sea), timed before the raft is filled.
// With each figure: the heap allocations the renderer made over the timed frames (a steady frame
// makes none). `render_bench FILE.png` also writes the full raft's last frame into FILE.png.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "app/desktop/GameMeshes.h"
#include "app/desktop/GlFunctions.h"
#include "app/desktop/GlRenderer.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshCatalog.h"
#include "app/desktop/Screenshot.h"
#include "enemy/Enemy.h"
#include "enemy/EnemyMovement.h"
#include "engine/AnimationSystem.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "player/Player.h"
#include "raft/RaftPart.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneCatalog.h"

#include "AllocationCounter.h"
#include "FullRaft.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmSeconds = 100.0;  // into the second stage: more rafts at sea, a bigger raft
constexpr double kSettleSeconds = 4.0;  // the view's blend out to the full raft, and the crew's first steps
constexpr int kStageFrames = 300;
constexpr int kFullFrames = 120;  // two seconds of play; each is slow on a software renderer

int Fail(const std::string& what) {
    std::fprintf(stderr, "render_bench: %s (%s)\n", what.c_str(), SDL_GetError());
    return 1;
}

int DrawnRenderers(engine::Runtime& runtime) {
    std::vector<engine::MeshRenderer*> all;
    runtime.activeScene().FindObjectsOfType(all);
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [](const engine::MeshRenderer* r) { return r->isActiveAndEnabled(); }));
}

}  // namespace

int main(int argc, char** argv) {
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

        const std::filesystem::path dataDir =
            std::filesystem::temp_directory_path() / ("skiff-render-bench-" + std::to_string(::getpid()));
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
        bool piloted = true;
        auto step = [&] {
            if (piloted) pilot.Step();
            if (engine::Camera* camera = engine::Camera::main(runtime))
                camera->SetPixelSize(box.width, box.height);
            runtime.Frame(kStep);
        };
        long long drawAllocations = 0;
        auto draw = [&] {
            gl.glViewport(0, 0, kWidth, kHeight);
            gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const long long before = g_allocations.load(std::memory_order_relaxed);
            renderer.Render(runtime, box, {0.0f, 0.0f});
            drawAllocations += g_allocations.load(std::memory_order_relaxed) - before;
            gl.glFinish();
        };
        // One frame drawn first, so the renderer has met every mesh and grown its buffers.
        auto timed = [&](int frames) {
            draw();
            drawAllocations = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < frames; ++i) {
                step();
                draw();
                SDL_GL_SwapWindow(window);
            }
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                       .count() /
                   frames;
        };

        while (runtime.time().unscaledTime() < kWarmSeconds) step();
        const std::string stage = runtime.activeSceneName();
        const int stageRenderers = DrawnRenderers(runtime);
        const double stageMs = timed(kStageFrames);
        const long long stageAllocations = drawAllocations;

        engine::GameObject* raftObject = runtime.activeScene().Find("Player Raft");
        Player* player = raftObject ? raftObject->GetComponent<Player>() : nullptr;
        if (!player) return Fail("the level has no \"Player Raft\"");
        // The raft ends the fight it may be in, then lies still with the stick let go.
        for (int i = 0; player->IsInCombat() && i < static_cast<int>(60.0 / kStep); ++i) step();
        piloted = false;
        std::vector<engine::Joystick*> sticks;
        runtime.activeScene().FindObjectsOfType(sticks);
        for (engine::Joystick* stick : sticks) stick->PointerUp();
        for (int i = 0; i < static_cast<int>(1.0 / kStep); ++i) step();
        full_raft::FillRaft(*player);
        for (int i = 0; i < static_cast<int>(kSettleSeconds / kStep); ++i) step();
        engine::Camera* camera = engine::Camera::main(runtime);
        if (!camera) return Fail("the level has no main camera");
        const int inView = full_raft::PlaceEnemies(runtime.activeScene(), *player, *camera);
        for (int i = 0; i < 30; ++i) step();
        const int fullRenderers = DrawnRenderers(runtime);
        const double fullMs = timed(kFullFrames);
        const long long fullAllocations = drawAllocations;

        const char* driver = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
        std::printf(
            "%.2f ms per frame at %d x %d: a full raft (%d cells, %d crew) and %d enemy rafts in view, "
            "%d renderers%s; %lld allocations drawing (%s)\n",
            fullMs, kWidth, kHeight, full_raft::ActiveCells(*player), player->Capacity(), inView, fullRenderers,
            player->IsInCombat() ? ", in a fight" : "", fullAllocations, driver);
        std::printf(
            "%.2f ms per frame at %d x %d: the autopilot's second stage, %d renderers (scene \"%s\"); "
            "%lld allocations drawing\n",
            stageMs, kWidth, kHeight, stageRenderers, stage.c_str(), stageAllocations);
        if (argc > 1) {
            draw();
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
            gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            if (!app::WriteScreenshot(argv[1], kWidth, kHeight, pixels, error)) return Fail(error);
        }
        std::filesystem::remove_all(dataDir);
        return 0;
    }();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
