#include "app/desktop/GlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/desktop/Letterbox.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "fixtures/SceneFixture.h"

namespace {

glm::vec2 ViewportPoint(const app::WorldView& v, const glm::vec3& world) {
    const glm::vec4 clip = v.projection * v.view * glm::vec4(world, 1.0f);
    return (glm::vec2(clip.x, clip.y) / clip.w + 1.0f) * 0.5f;
}

TEST(GlRendererView, DrawsWhatTheMainCameraMapsToTheScreen) {
    fixtures::SceneFixture f([](engine::Scene& scene) {
        auto& camera = scene.CreateObject("Main Camera");
        camera.SetTag(engine::Camera::kMainCameraTag);
        camera.transform().SetPosition({3, 12, -10});
        camera.transform().LookAt(glm::vec3(0, 0, 4));
        camera.AddComponent<engine::Camera>().SetFieldOfView(50);
    });
    const app::WorldView view = app::GlRenderer::ViewOf(f.runtime(), {300, 600});
    engine::Camera* camera = engine::Camera::main(f.runtime());
    ASSERT_NE(camera, nullptr);
    // The game's screen maths gets the picture's size in pixels.
    EXPECT_EQ(camera->pixelWidth(), 300);
    EXPECT_EQ(camera->pixelHeight(), 600);
    EXPECT_EQ(view.eye, glm::vec3(3, 12, -10));
    // A point lands where the engine says it does, so markers placed from WorldToScreenPoint sit
    // on what is drawn.
    for (const glm::vec3& p : {glm::vec3(0, 0, 4), glm::vec3(-4, 0, 10), glm::vec3(2, 1, -2)}) {
        const glm::vec3 expected = camera->WorldToViewportPoint(p);
        const glm::vec2 drawn = ViewportPoint(view, p);
        EXPECT_NEAR(drawn.x, expected.x, 1e-4f);
        EXPECT_NEAR(drawn.y, expected.y, 1e-4f);
    }
}

TEST(GlRendererView, ASceneWithoutACameraIsSeenFromAboveAndBehind) {
    fixtures::SceneFixture f([](engine::Scene&) {});
    const app::WorldView view = app::GlRenderer::ViewOf(f.runtime(), {540, 960});
    const glm::vec2 origin = ViewportPoint(view, {0, 0, 0});
    EXPECT_GT(origin.x, 0.3f);
    EXPECT_LT(origin.x, 0.7f);
    EXPECT_GT(origin.y, 0.2f);
    EXPECT_LT(origin.y, 0.8f);
    // Further along +z is higher up the screen, as with the game's cameras.
    EXPECT_GT(ViewportPoint(view, {0, 0, 10}).y, origin.y);
    EXPECT_GT(view.eye.y, 0.0f);
}

}  // namespace

namespace {

TEST(GlRendererPose, AnAnimatedObjectIsDrawnWithThePoseOfItsStateWhenThereIsOne) {
    app::MeshCatalog catalog;
    catalog.Register("Crew", [] { return app::MeshData::Capsule(); });
    catalog.Register("Crew@Walk", [] { return app::MeshData::Cube(); });
    fixtures::SceneFixture f([](engine::Scene& scene) {
        auto& crew = scene.CreateObject("Crew");
        engine::Log log;
        crew.AddComponent<engine::Animator>(engine::AnimatorController::FromXml(
            R"(<controller name="Crew" default="Idle"><state name="Idle" length="1" loop="true"/>)"
            R"(<state name="Walk" length="1" loop="true"/></controller>)",
            log));
        scene.CreateObject("Body", &crew).AddComponent<engine::MeshRenderer>("Crew");
        scene.CreateObject("Buoy").AddComponent<engine::MeshRenderer>("Crew");
    });
    auto* body = f.scene().Find("Crew/Body")->GetComponent<engine::MeshRenderer>();
    auto* animator = f.scene().Find("Crew")->GetComponent<engine::Animator>();
    std::string scratch;
    EXPECT_EQ(app::GlRenderer::DrawnMesh(*body, catalog, scratch), "Crew");  // no pose for "Idle"
    animator->Play("Walk");
    EXPECT_EQ(app::GlRenderer::DrawnMesh(*body, catalog, scratch), "Crew@Walk");
    // Not under an animator, or under a stopped one: the mesh itself.
    EXPECT_EQ(app::GlRenderer::DrawnMesh(*f.scene().Find("Buoy")->GetComponent<engine::MeshRenderer>(),
                                         catalog, scratch),
              "Crew");
    animator->SetEnabled(false);
    EXPECT_EQ(app::GlRenderer::DrawnMesh(*body, catalog, scratch), "Crew");
}

}  // namespace

// Frames drawn in process by the software GL driver off screen (SDL_VIDEODRIVER=offscreen), read
// back and checked by the colours at the points the camera maps objects to.
namespace {

constexpr int kWidth = 90, kHeight = 160;

struct Rgb {
    int r, g, b;
};

}  // namespace

// The window and its context live as long as the test process, so the software GL driver stays
// loaded and its own leftover allocations can be told apart from ours: the leak check of a
// sanitized build leaves the driver's (and SDL's) alone and still reports every other.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libSDL2\nleak:libdbus\nleak:libLLVM\n";
}

namespace {

class GlFrame : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (window_) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("frames", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        std::string missing;
        if (context_) ready_ = gl_.Load(&SDL_GL_GetProcAddress, missing);
    }
    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no OpenGL ES 3.0 off screen (bash scripts/install-deps.sh --display)";
    }

    // A camera above and behind the origin, looking at it.
    static void AddCamera(engine::Scene& scene) {
        auto& camera = scene.CreateObject("Main Camera");
        camera.SetTag(engine::Camera::kMainCameraTag);
        camera.transform().SetPosition({0, 14, -6});
        camera.transform().LookAt(glm::vec3(0, 0, 0));
        camera.AddComponent<engine::Camera>().SetFieldOfView(50);
    }
    static engine::MeshRenderer& AddBox(engine::Scene& scene, const char* name, const glm::vec3& at,
                                        const engine::Color& color,
                                        const glm::vec3& scale = glm::vec3(1.0f)) {
        auto& object = scene.CreateObject(name);
        object.transform().SetPosition(at);
        object.transform().SetLocalScale(scale);
        auto& r = object.AddComponent<engine::MeshRenderer>("Cube");
        r.SetSharedMaterial(std::make_shared<engine::Material>(name, color));
        return r;
    }

    // Draws the runtime's scene and keeps the picture (rows bottom-up, as GL reads them).
    void Draw(engine::Runtime& runtime, app::GlRenderer& renderer) {
        app::Letterbox box;
        box.width = kWidth;
        box.height = kHeight;
        renderer.Render(runtime, box, {0.0f, 0.0f});
        gl_.glFinish();
        pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        gl_.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    // The colour where `world` is drawn, in the last frame.
    Rgb At(engine::Runtime& runtime, const glm::vec3& world) const {
        const glm::vec2 v = ViewportPoint(app::GlRenderer::ViewOf(runtime, {kWidth, kHeight}), world);
        const int x = std::clamp(static_cast<int>(v.x * kWidth), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(v.y * kHeight), 0, kHeight - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    static bool Reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
    static bool Greenish(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 40; }
    static bool Yellowish(Rgb c) { return c.r > c.b + 60 && c.g > c.b + 60; }

    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    static inline app::GlFunctions gl_;
    static inline bool ready_ = false;
    std::vector<std::uint8_t> pixels_;
};

::testing::AssertionResult Looks(bool ok, const char* what, Rgb c) {
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << what << ", got (" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST_F(GlFrame, RenderersOfOneMeshEachKeepTheirOwnColourPlaceAndSize) {
    fixtures::SceneFixture f([](engine::Scene& scene) {
        AddCamera(scene);
        // Another mesh first, so the boxes' batch does not start the frame's instances.
        auto& ball = scene.CreateObject("Ball");
        ball.transform().SetPosition({0, 0.5f, 1.5f});
        ball.AddComponent<engine::MeshRenderer>("Sphere").SetSharedMaterial(
            std::make_shared<engine::Material>("Ball", engine::Color(0.95f, 0.95f, 0.95f)));
        AddBox(scene, "Red", {-2.5f, 0.5f, 0}, engine::Color(0.9f, 0.1f, 0.1f));
        AddBox(scene, "Green", {2.5f, 0.5f, 0}, engine::Color(0.1f, 0.8f, 0.1f));
        // Stretched along x: its ends lie where a unit cube has none.
        AddBox(scene, "Yellow", {0, 0.5f, 4}, engine::Color(0.9f, 0.85f, 0.1f), {5, 1, 1});
    });
    app::MeshCatalog catalog;
    app::GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(gl_, catalog, error)) << error;
    Draw(f.runtime(), renderer);
    auto& rt = f.runtime();
    EXPECT_TRUE(Looks(Reddish(At(rt, {-2.5f, 1, 0})), "red", At(rt, {-2.5f, 1, 0})));
    EXPECT_TRUE(Looks(Greenish(At(rt, {2.5f, 1, 0})), "green", At(rt, {2.5f, 1, 0})));
    for (float x : {-2.0f, 0.0f, 2.0f})
        EXPECT_TRUE(Looks(Yellowish(At(rt, {x, 1, 4})), "yellow", At(rt, {x, 1, 4}))) << "at x " << x;
    const Rgb ball = At(rt, {0, 1, 1.5f});
    EXPECT_TRUE(Looks(ball.r > 150 && ball.g > 150 && ball.b > 150, "white", ball));
    // Between them: the sea, not a stray copy of either.
    const Rgb between = At(rt, {0, 0, -1.5f});
    EXPECT_TRUE(Looks(between.b > between.r + 30, "sea", between));
}

TEST_F(GlFrame, ARendererSwitchedOffLeavesTheNextFrameAndComesBackWhenOn) {
    fixtures::SceneFixture f([](engine::Scene& scene) {
        AddCamera(scene);
        AddBox(scene, "Red", {-2.5f, 0.5f, 0}, engine::Color(0.9f, 0.1f, 0.1f));
        AddBox(scene, "Other", {2.5f, 0.5f, 0}, engine::Color(0.9f, 0.1f, 0.1f));
    });
    app::MeshCatalog catalog;
    app::GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(gl_, catalog, error)) << error;
    auto& rt = f.runtime();
    auto* red = f.scene().Find("Red")->GetComponent<engine::MeshRenderer>();
    Draw(rt, renderer);
    ASSERT_TRUE(Reddish(At(rt, {-2.5f, 1, 0})));
    red->SetEnabled(false);
    Draw(rt, renderer);
    EXPECT_FALSE(Reddish(At(rt, {-2.5f, 1, 0})));
    EXPECT_TRUE(Reddish(At(rt, {2.5f, 1, 0})));  // its neighbour in the batch stays
    f.scene().Find("Other")->SetActive(false);
    Draw(rt, renderer);
    EXPECT_FALSE(Reddish(At(rt, {2.5f, 1, 0})));
    red->SetEnabled(true);
    Draw(rt, renderer);
    EXPECT_TRUE(Reddish(At(rt, {-2.5f, 1, 0})));
}

TEST_F(GlFrame, SeeThroughRenderersBlendFarToNearWhateverTheSceneOrder) {
    // Near first in the scene, so drawing in the scene's order would put the far one on top.
    fixtures::SceneFixture f([](engine::Scene& scene) {
        AddCamera(scene);
        AddBox(scene, "Near", {0, 3, -2}, engine::Color(0.1f, 0.9f, 0.1f, 0.6f), {3, 0.2f, 3});
        AddBox(scene, "Middle", {0, 2, -1}, engine::Color(0.1f, 0.1f, 0.9f, 0.6f), {3, 0.2f, 3});
        AddBox(scene, "Far", {0, 1, 0}, engine::Color(0.9f, 0.1f, 0.1f, 0.6f), {3, 0.2f, 3});
        // A see-through sphere between them in depth splits the run of boxes.
        auto& ball = scene.CreateObject("Ball");
        ball.transform().SetPosition({4, 2.5f, -1.5f});
        ball.AddComponent<engine::MeshRenderer>("Sphere").SetSharedMaterial(
            std::make_shared<engine::Material>("Ball", engine::Color(1, 1, 1, 0.5f)));
    });
    app::MeshCatalog catalog;
    app::GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(gl_, catalog, error)) << error;
    auto& rt = f.runtime();
    Draw(rt, renderer);
    // Where all three overlap (on the line from the eye through the near one), the nearest
    // colour is strongest and the farthest weakest.
    const Rgb c = At(rt, {0, 3.1f, -2});
    EXPECT_GT(c.g, c.b + 20) << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(c.b, c.r + 10) << c.r << " " << c.g << " " << c.b;
}

}  // namespace

namespace {

TEST_F(GlFrame, AMeshRegisteredAgainIsDrawnAnewFromTheNextFrame) {
    auto shifted = [](float x) {
        return [x] {
            app::MeshData m;
            m.Append(app::MeshData::Cube(), glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}));
            return m;
        };
    };
    app::MeshCatalog catalog;
    catalog.Register("Marker", shifted(-2.5f));
    fixtures::SceneFixture f([](engine::Scene& scene) {
        AddCamera(scene);
        auto& marker = scene.CreateObject("Marker");
        marker.transform().SetPosition({0, 0.5f, 0});
        marker.AddComponent<engine::MeshRenderer>("Marker").SetSharedMaterial(
            std::make_shared<engine::Material>("Red", engine::Color(0.9f, 0.1f, 0.1f)));
    });
    app::GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(gl_, catalog, error)) << error;
    auto& rt = f.runtime();
    Draw(rt, renderer);
    EXPECT_TRUE(Reddish(At(rt, {-2.5f, 1, 0})));
    EXPECT_FALSE(Reddish(At(rt, {2.5f, 1, 0})));
    catalog.Register("Marker", shifted(2.5f));
    Draw(rt, renderer);
    EXPECT_FALSE(Reddish(At(rt, {-2.5f, 1, 0})));
    EXPECT_TRUE(Reddish(At(rt, {2.5f, 1, 0})));
}

}  // namespace
