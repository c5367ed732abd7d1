/*
 * Checks how a camera maps world points to pixels and back, then how a brain on the camera's
 * object chooses among virtual cameras and blends the view from one to the next. Each scene is
 * built by a lambda handed to the fixture; a test then changes priorities, activity or transforms,
 * steps frames, and reads the result off the real camera. The expected numbers rest on frames of
 * 1/60 s and a default blend of one second, so 30 frames reach the middle of a blend and 60 finish
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <sstream>
#include <string>

#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/Runtime.h"
#include "engine/VirtualCamera.h"
#include "fixtures/SceneFixture.h"

namespace {

std::string Show(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

// Compares each component on its own with an absolute tolerance, and glm's test is a strict
// less-than, so a tolerance of 0 would fail even for equal vectors. A miss is reported without
// ending the test, which lets later checks and table rows still run.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << what << ": " << Show(actual) << " vs " << Show(expected);
}

// ---------------------------------------------------------------- projection

struct ProjectionCase {
    // Ends up in the failure message, which is how a failing row is told from the others, since
    // they all run in one loop.
    const char* name;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
    glm::vec3 world;
    glm::vec3 screen;  // pixels from the bottom-left, z = depth
};

// 90 degrees vertical on the default 540 x 960 screen: at depth d the screen spans d up and down
// and d * 540 / 960 = 0.5625 d left and right.
const ProjectionCase kProjection[] = {
    {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {270, 480, 10}},
    {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {270, 960, 10}},
    {"right edge", {0, 0, 0}, {0, 0, 0}, {5.625f, 0, 10}, {540, 480, 10}},
    {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-5.625f, -10, 10}, {0, 0, 10}},
    {"beyond the left edge", {0, 0, 0}, {0, 0, 0}, {-11.25f, 0, 10}, {-270, 480, 10}},
    {"straight behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {270, 480, -5}},
    // Behind and to the right projects mirrored to the left, with a negative depth.
    {"behind, to the right", {0, 0, 0}, {0, 0, 0}, {2.25f, 0, -4}, {0, 480, -4}},
    {"moved camera", {3, 4, 5}, {0, 0, 0}, {3, 4 + 10, 5 + 10}, {270, 960, 10}},
    // Turned 90 degrees about y the camera looks along +x with its right toward -z.
    {"turned camera, centre", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {270, 480, 10}},
    {"turned camera, right edge", {0, 0, 0}, {0, 90, 0}, {10, 0, -5.625f}, {540, 480, 10}},
    // Pitched down 45 degrees from (0, 10, -10): the origin sits at the centre, 10 * sqrt 2 away.
    {"pitched camera", {0, 10, -10}, {45, 0, 0}, {0, 0, 0}, {270, 480, 14.142136f}},
};

// The smallest scene for the mapping tests. The 90 degree field of view is what makes the table's
// numbers simple: the half height seen at a given depth equals that depth.
struct OneCamera : fixtures::SceneFixture {
    OneCamera()
        : fixtures::SceneFixture([](engine::Scene& s) {
              auto& o = s.CreateObject("Main Camera");
              o.SetTag("MainCamera");
              o.AddComponent<engine::Camera>().SetFieldOfView(90);
          }) {}
    engine::Camera& camera() { return *scene().Find("Main Camera")->GetComponent<engine::Camera>(); }
};

TEST(Camera, WorldToScreenAndViewportOfKnownPoints) {
    OneCamera f;
    for (const ProjectionCase& c : kProjection) {
        // One fixture serves every row, so both position and angles are set each time; otherwise a
        // row would inherit the pose of the row before it.
        f.camera().transform().SetPosition(c.cameraPosition);
        f.camera().transform().SetEulerAngles(c.cameraEuler);
        f.Frames(1);
        ExpectNear(f.camera().WorldToScreenPoint(c.world), c.screen, 1e-2f, c.name);
        // The viewport point is the pixel divided by the screen size, with depth left as it is:
        // the top edge (270, 960, 10) becomes (0.5, 1, 10).
        ExpectNear(f.camera().WorldToViewportPoint(c.world), {c.screen.x / 540, c.screen.y / 960, c.screen.z},
                   1e-4f, std::string(c.name) + " (viewport)");
        // The way back is tried only for points in front of the camera; rows with a negative depth
        // check the forward mapping alone.
        if (c.screen.z > 0)
            ExpectNear(f.camera().ScreenToWorldPoint(c.screen), c.world, 1e-3f,
                       std::string(c.name) + " (back)");
    }
}

TEST(Camera, ScreenSizeAndFieldOfViewShapeTheMapping) {
    OneCamera f;
    // The projection table and the viewport division above are written for this default size, so
    // it is pinned here before being changed.
    EXPECT_EQ(f.camera().pixelWidth(), 540);
    EXPECT_EQ(f.camera().pixelHeight(), 960);
    // Both sides double, so the aspect stays 0.5625 and only the pixel scale and the field of view
    // differ from the table's setup.
    f.camera().SetPixelSize(1080, 1920);
    f.camera().SetFieldOfView(60);
    f.Frames(1);
    // tan 30 degrees = 0.57735: at depth 10 the top edge is 5.7735 up.
    ExpectNear(f.camera().WorldToScreenPoint({0, 5.7735027f, 10}), {540, 1920, 10}, 1e-2f, "top edge at 60");
    ExpectNear(f.camera().WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f,
               "centre of the larger screen");
    // The renderer's matrices agree with the mapping.
    glm::vec4 clip =
        f.camera().projectionMatrix() * f.camera().worldToCameraMatrix() * glm::vec4(0, 5.7735027f, 10, 1);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f);
    // The divisions above would give the same ratios if y and w were both negative, so the sign of
    // w is checked separately to show the point lies in front.
    EXPECT_GT(clip.w, 0.0f);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    fixtures::SceneFixture f([](engine::Scene& s) {
        // Created first and left untagged, so a lookup that simply took the first camera in the
        // scene would fail this test.
        s.CreateObject("Other").AddComponent<engine::Camera>();
        auto& m = s.CreateObject("Main");
        m.SetTag("MainCamera");
        m.AddComponent<engine::Camera>();
    });
    engine::Camera* main = f.scene().Find("Main")->GetComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(f.runtime()), main);
    f.scene().Find("Main")->SetActive(false);
    EXPECT_EQ(engine::Camera::main(f.runtime()), nullptr) << "the untagged camera is never main";
    // This relies on Find returning inactive objects too, because its result is dereferenced at
    // once.
    f.scene().Find("Main")->SetActive(true);
    EXPECT_EQ(engine::Camera::main(f.runtime()), main);

    // Another runtime's main camera is its own.
    OneCamera other;
    // Both runtimes are alive here and each holds a camera tagged MainCamera, so a lookup sharing
    // state between runtimes would return the wrong one.
    EXPECT_EQ(engine::Camera::main(other.runtime()), &other.camera());
    EXPECT_EQ(engine::Camera::main(f.runtime()), main);
}

// ---------------------------------------------------------------- the rig

/// A main camera with a brain and three virtual cameras placed apart on the x axis.
struct Rig : fixtures::SceneFixture {
    Rig()
        : fixtures::SceneFixture([](engine::Scene& s) {
              auto& m = s.CreateObject("Main Camera");
              m.SetTag("MainCamera");
              m.AddComponent<engine::Camera>();
              m.AddComponent<engine::CameraBrain>().SetDefaultBlend(1.0f);
              auto make = [&s](const char* name, float x, int priority, float fov, float yaw) {
                  auto& o = s.CreateObject(name);
                  o.transform().SetPosition({x, 0, 0});
                  o.transform().SetEulerAngles({0, yaw, 0});
                  auto& vc = o.AddComponent<engine::VirtualCamera>();
                  vc.SetPriority(priority);
                  vc.SetFieldOfView(fov);
              };
              // A starts with the highest priority and so is shown first. The other values give
              // easy midpoints between A and B: x 5, field of view 60 and a yaw of 45 degrees.
              make("A", 0, 10, 40, 0);
              make("B", 10, 5, 80, 90);
              make("C", -20, 1, 60, 0);
          }) {}
    engine::VirtualCamera& vcam(const char* name) {
        return *scene().Find(name)->GetComponent<engine::VirtualCamera>();
    }
    engine::CameraBrain& brain() { return *scene().Find("Main Camera")->GetComponent<engine::CameraBrain>(); }
    engine::Camera& camera() { return *scene().Find("Main Camera")->GetComponent<engine::Camera>(); }
    glm::vec3 position() { return camera().transform().position(); }
};

// The default blend is one second, yet the first camera chosen is shown in full after a single
// frame, as there is no earlier view to blend from.
TEST(CameraRig, FirstPickIsACut) {
    Rig f;
    f.Frames(1);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("A"));
    EXPECT_FALSE(f.brain().isBlending());
    ExpectNear(f.position(), {0, 0, 0}, 1e-5f, "at A");
    EXPECT_FLOAT_EQ(f.camera().fieldOfView(), 40);
}

TEST(CameraRig, RaisingAPriorityBlendsToThatCamera) {
    Rig f;
    f.Frames(1);
    f.vcam("B").SetPriority(20);
    f.Frames(15);  // a quarter of the 1 s blend: eased, 0.25 of the time is 0.15625 of the way
    EXPECT_TRUE(f.brain().isBlending());
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("B"));
    EXPECT_NEAR(f.brain().blendProgress(), 0.25f, 1e-4f);
    // blendProgress reports the plain share of time, while the pose follows the eased curve: 3 *
    // 0.25^2 - 2 * 0.25^3 = 0.15625, times the 10 units from A to B.
    ExpectNear(f.position(), {1.5625f, 0, 0}, 1e-3f, "a quarter of the time");

    f.Frames(15);  // halfway
    EXPECT_TRUE(f.brain().isBlending());
    EXPECT_NEAR(f.brain().blendProgress(), 0.5f, 1e-4f);
    ExpectNear(f.position(), {5, 0, 0}, 1e-3f, "halfway");
    EXPECT_NEAR(f.camera().fieldOfView(), 60, 1e-2f);
    // Halfway between facing +z and facing +x along the shorter arc.
    ExpectNear(f.camera().transform().forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1e-3f,
               "halfway turn");

    f.Frames(30);  // the end
    EXPECT_FALSE(f.brain().isBlending());
    ExpectNear(f.position(), {10, 0, 0}, 1e-4f, "at B");
    ExpectNear(f.camera().transform().forward(), {1, 0, 0}, 1e-4f, "facing as B");
    EXPECT_FLOAT_EQ(f.camera().fieldOfView(), 80);

    // Lowering it again hands the view back to A.
    f.vcam("B").SetPriority(0);
    // B at 0 is now below A at 10 and C at 1, and 60 frames cover the whole blend back.
    f.Frames(60);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("A"));
    ExpectNear(f.position(), {0, 0, 0}, 1e-4f, "back at A");
}

TEST(CameraRig, BlendTimeZeroCuts) {
    Rig f;
    f.brain().SetDefaultBlend(0);
    // A has to be shown before B is raised. Without this frame B would be the first pick, which
    // cuts whatever the blend time is.
    f.Frames(1);
    f.vcam("B").SetPriority(20);
    f.Frames(1);
    EXPECT_FALSE(f.brain().isBlending());
    ExpectNear(f.position(), {10, 0, 0}, 1e-5f, "cut to B");
}

TEST(CameraRig, TiesGoToTheMostRecentlyActivated) {
    Rig f;
    f.vcam("B").SetPriority(10);  // A and B tie; B was enabled after A
    f.Frames(1);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("B"));

    f.scene().Find("A")->SetActive(false);
    f.scene().Find("A")->SetActive(true);  // now A is the most recent
    // No frame ran between switching A off and on, so its new place in the order comes from the
    // activation itself, not from the brain having seen it gone.
    f.Frames(1);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("A"));

    // Wins the tie while B's priority stays at 10 and B is never switched off.
    f.vcam("B").Prioritize();
    f.Frames(1);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("B"));
}

TEST(CameraRig, InactiveOrDisabledCamerasAreIgnored) {
    Rig f;
    f.vcam("C").SetPriority(50);
    f.scene().Find("C")->SetActive(false);
    f.vcam("B").SetPriority(40);
    // The two ways of dropping out are both covered: C's whole object is inactive, while B's
    // object stays active and only its component is disabled.
    f.vcam("B").SetEnabled(false);
    f.Frames(1);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("A"));

    f.scene().Find("C")->SetActive(true);
    f.Frames(1);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("C"));
    f.Frames(60);

    // Deactivating the shown camera falls back to the best one left, blending from where the view is.
    f.scene().Find("C")->SetActive(false);
    // Half of the blend from C at -20 to A at 0 puts the view at -10.
    f.Frames(30);
    EXPECT_EQ(f.brain().activeVirtualCamera(), &f.vcam("A"));
    ExpectNear(f.position(), {-10, 0, 0}, 1e-3f, "halfway from C to A");

    // With none left the view stays put.
    f.scene().Find("A")->SetActive(false);
    // B is still disabled and C inactive, so no candidate remains. The half-finished blend ends
    // where it stands instead of running on to A.
    f.Frames(5);
    EXPECT_EQ(f.brain().activeVirtualCamera(), nullptr);
    EXPECT_FALSE(f.brain().isBlending());
    ExpectNear(f.position(), {-10, 0, 0}, 1e-3f, "left where it was");
}

TEST(CameraRig, AChangeDuringABlendStartsFromTheViewOnScreen) {
    Rig f;
    f.Frames(1);
    f.vcam("B").SetPriority(20);
    f.Frames(30);
    ExpectNear(f.position(), {5, 0, 0}, 1e-3f, "halfway from A to B");
    f.vcam("C").SetPriority(30);
    f.Frames(1);
    // One frame into the new blend the view has barely moved from where it was, not jumped back to A.
    EXPECT_NEAR(f.position().x, 5.0f, 0.1f);
    // Eased, one frame covers about 0.0008 of the 25 units to C, so x is near 4.98. Being below 5
    // also rules out the old blend carrying on toward B, which would have added about 0.25.
    EXPECT_LT(f.position().x, 5.0f);
    f.Frames(59);
    EXPECT_FALSE(f.brain().isBlending());
    ExpectNear(f.position(), {-20, 0, 0}, 1e-4f, "at C");
}

TEST(CameraRig, BlendsBetweenFollowingCamerasTrackBothLive) {
    fixtures::SceneFixture f([](engine::Scene& s) {
        auto& m = s.CreateObject("Main Camera");
        m.AddComponent<engine::Camera>();
        m.AddComponent<engine::CameraBrain>().SetDefaultBlend(1.0f);
        auto& raft = s.CreateObject("Raft");
        auto& near = s.CreateObject("Near").AddComponent<engine::VirtualCamera>();
        near.SetFollow(&raft.transform());
        near.SetLookAt(&raft.transform());
        near.SetFollowOffset({0, 10, -10});
        auto& far = s.CreateObject("Far").AddComponent<engine::VirtualCamera>();
        far.SetFollow(&raft.transform());
        far.SetLookAt(&raft.transform());
        far.SetFollowOffset({0, 20, -20});
        // Near keeps the default priority of 10, so it is shown first.
        far.SetPriority(1);
    });
    engine::Transform& raft = f.scene().Find("Raft")->transform();
    engine::Transform& cam = f.scene().Find("Main Camera")->transform();
    f.Frames(1);
    ExpectNear(cam.position(), {0, 10, -10}, 1e-4f, "near view");
    ExpectNear(cam.forward(), glm::normalize(glm::vec3(0, -1, 1)), 1e-4f, "looking at the raft");

    f.scene().Find("Far")->GetComponent<engine::VirtualCamera>()->SetPriority(20);
    raft.SetPosition({100, 0, 0});  // the raft moves on while the view pulls back
    f.Frames(30);
    // Both ends of the blend are taken from the raft's new place: (100, 10, -10) and (100, 20,
    // -20) average to this point. A start frozen at the old near view would give x = 50.
    ExpectNear(cam.position(), {100, 15, -15}, 1e-3f, "halfway, above the raft where it is now");
    ExpectNear(cam.forward(), glm::normalize(glm::vec3(0, -1, 1)), 1e-3f, "still on the raft");
}

TEST(CameraRig, TemplateCopiesFollowTheirOwnTargets) {
    fixtures::SceneFixture f([](engine::Scene& s) {
        auto& world = s.CreateObject("World Target");
        world.transform().SetPosition({0, 0, 50});
        auto& tmpl = s.CreateObject("Template");
        auto& own = s.CreateObject("Own Target", &tmpl);
        own.transform().SetLocalPosition({1, 0, 0});
        auto& vc = s.CreateObject("View", &tmpl).AddComponent<engine::VirtualCamera>();
        vc.SetFollow(&own.transform());
        vc.SetLookAt(&world.transform());
        vc.SetFollowOffset({0, 5, 0});
        // Keeps the template's own view from being a candidate, and the copy made from it starts
        // inactive as well.
        tmpl.SetActive(false);
    });
    engine::GameObject& copy = f.scene().Instantiate(*f.scene().Find("Template"));
    copy.transform().SetPosition({30, 0, 0});
    // Searched from the copy, since the template holds a child of the same name.
    auto* vc = copy.Find("View")->GetComponent<engine::VirtualCamera>();
    EXPECT_EQ(vc->follow(), &copy.Find("Own Target")->transform())
        << "a target inside the copy is the copy's";
    EXPECT_EQ(vc->lookAt(), &f.scene().Find("World Target")->transform()) << "an outside target stays";
    EXPECT_EQ(vc->priority(), 10);
    EXPECT_EQ(vc->activationStamp(), 0u) << "the inactive copy is not a candidate";

    copy.SetActive(true);
    f.Frames(1);
    // The state is asked for directly because this scene has no brain. The copy at x 30, its
    // target's local offset of 1 and the follow offset of 5 up give (31, 5, 0).
    ExpectNear(vc->UpdateState().position, {31, 5, 0}, 1e-4f, "the copy follows its own target");
}

}  // namespace
