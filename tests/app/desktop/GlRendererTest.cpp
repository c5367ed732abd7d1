#include "app/desktop/GlRenderer.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Log.h"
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
