/*
 * Builds the demo scene in code: harbour, gate, three buoys, pilot boat, camera rig and canvas.
 * The helpers at the top create child shapes and screen elements, and Build wires the components
 * together through plain pointers and one operation name. Order matters where a later object
 * refers to an earlier one: the harbour exists before the buoys join its list, and the boat before
 * the camera follows it and the stick is handed to it.
 */
#include "scenes/DemoScene.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/CapsuleCollider.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "engine/VirtualCamera.h"
#include "scenes/DemoBuoy.h"
#include "scenes/DemoGate.h"
#include "scenes/DemoHarbour.h"
#include "scenes/DemoPilot.h"

namespace scenes {
namespace {

std::shared_ptr<engine::Material> Paint(const char* name, engine::Color color) {
    return std::make_shared<engine::Material>(name, color);
}

// A shape drawn as a child of `parent`, placed and sized in the parent's space.
engine::GameObject& Part(engine::Scene& scene, engine::GameObject& parent, const char* name, const char* mesh,
                         const glm::vec3& at, const glm::vec3& size,
                         std::shared_ptr<engine::Material> paint) {
    auto& part = scene.CreateObject(name, &parent);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>(mesh, std::vector{std::move(paint)});
    return part;
}

// Anchor and pivot are the same point, so `at` is the distance between matching corners or edges.
// The horn button with anchor {1, 1} and at {-50, -290} has its top right corner 50 left of and
// 290 below the canvas's, which is (1030, 1630) on a 1080 x 1920 canvas.
engine::RectTransform& Element(engine::Scene& scene, engine::GameObject& parent, const char* name,
                               const glm::vec2& anchor, const glm::vec2& at, const glm::vec2& size) {
    auto& rt = scene.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    return rt;
}

engine::Text& Label(engine::GameObject& object, const char* text, int size, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

}  // namespace

void DemoScene::Build(engine::Scene& scene) {
    auto& harbour = scene.CreateObject("Harbour");
    auto& harbourComponent = harbour.AddComponent<DemoHarbour>();
    // DemoHarbour looks this source up on its own object to play the horn, so it must sit here and
    // stay quiet until asked.
    harbour.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    Part(scene, harbour, "Pier", "Cube", {-12, 0.3f, 0}, {3, 0.6f, 12},
         Paint("Timber", {0.55f, 0.38f, 0.22f}));
    Part(scene, harbour, "Lighthouse", "Cylinder", {-12, 2.5f, 5}, {1.2f, 2.5f, 1.2f},
         Paint("Whitewash", {0.95f, 0.95f, 0.92f}));
    Part(scene, harbour, "Lamp", "Sphere", {-12, 5.3f, 5}, {1.0f, 1.0f, 1.0f},
         Paint("Lamp", {1.0f, 0.85f, 0.3f}));

    auto& gate = scene.CreateObject("Gate");
    gate.transform().SetPosition({0, 0, 0});
    auto& box = gate.AddComponent<engine::BoxCollider>();
    // The trigger is 6 long in z and the posts stand at 3.2 and -3.2, so the buoy lanes at z -2, 0
    // and 2 run between them.
    box.SetSize({2, 2, 6});
    box.SetTrigger(true);
    gate.AddComponent<DemoGate>();
    // One material shared by the three parts, so a change to it recolours the whole gate.
    auto gatePaint = Paint("Gate", {0.95f, 0.55f, 0.1f});
    Part(scene, gate, "North post", "Cylinder", {0, 0.6f, 3.2f}, {0.4f, 1.2f, 0.4f}, gatePaint);
    Part(scene, gate, "South post", "Cylinder", {0, 0.6f, -3.2f}, {0.4f, 1.2f, 0.4f}, gatePaint);
    Part(scene, gate, "Beam", "Cube", {0, 1.9f, 0}, {0.3f, 0.3f, 6.8f}, gatePaint);

    // Waypoints on either side of the gate, so the buoys pass through it.
    const glm::vec3 west{-8, 0, 0}, east{8, 0, 0};
    const char* names[] = {"Red buoy", "Green buoy", "Yellow buoy"};
    const engine::Color colors[] = {{0.85f, 0.15f, 0.12f}, {0.15f, 0.7f, 0.25f}, {0.95f, 0.85f, 0.15f}};
    for (int i = 0; i < 3; ++i) {
        auto& buoy = scene.CreateObject(names[i]);
        // Gives the lanes z = -2, 0 and 2, one per buoy, so they sail side by side without
        // meeting.
        float z = -2.0f + 2.0f * static_cast<float>(i);
        buoy.transform().SetPosition(west + glm::vec3(0, 0, z));
        auto& body = buoy.AddComponent<engine::Rigidbody>();
        // DemoBuoy moves the transform itself, so the body is kinematic and forces do not push it
        // off its lane.
        body.SetKinematic(true);
        auto& capsule = buoy.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.2f);
        auto& mover = buoy.AddComponent<DemoBuoy>();
        // The buoy starts at the west end, so east comes first; the other order would begin with a
        // rest on the spot.
        mover.waypoints = {east + glm::vec3(0, 0, z), west + glm::vec3(0, 0, z)};
        // Tide speeds up the buoys in this list; one left out would keep its drawn speed.
        harbourComponent.buoys.push_back(&mover);
        // Drawn by a child, so the collider keeps its own size: the same shape as the capsule.
        Part(scene, buoy, "Body", "Capsule", {0, 0, 0}, {0.8f, 0.6f, 0.8f}, Paint(names[i], colors[i]));
    }

    // The player's pilot boat, steered with the on-screen stick or the keys.
    auto& boat = scene.CreateObject("Pilot boat");
    boat.transform().SetPosition({0, 0, -8});
    auto& boatBody = boat.AddComponent<engine::Rigidbody>();
    // Kinematic for the same reason as the buoys: DemoPilot sets the position from the stick.
    boatBody.SetKinematic(true);
    boat.AddComponent<engine::BoxCollider>().SetSize({1.2f, 0.6f, 2.2f});
    auto& pilot = boat.AddComponent<DemoPilot>();
    auto& motion = boat.AddComponent<engine::AudioSource>("BoatMotionLoop");
    motion.SetLoop(true);
    // Starts muted because the boat is at rest; from then on DemoPilot switches the mute as the
    // stick moves.
    motion.SetMute(true);
    motion.SetVolume(0.5f);
    pilot.motion = &motion;
    Part(scene, boat, "Hull", "Cube", {0, 0.1f, 0}, {1.2f, 0.5f, 2.2f}, Paint("Hull", {0.92f, 0.42f, 0.12f}));
    Part(scene, boat, "Cabin", "Cube", {0, 0.6f, -0.3f}, {0.8f, 0.5f, 0.8f},
         Paint("Cabin", {0.96f, 0.96f, 0.96f}));
    auto& wake = scene.CreateObject("Wake", &boat);
    // The hull is 2.2 long, so z -1.1 is its stern, and the trail starts there just above the
    // water.
    wake.transform().SetLocalPosition({0, 0.05f, -1.1f});
    wake.transform().SetLocalScale({3, 3, 3});  // the front end draws a trail a quarter of its scale wide
    wake.AddComponent<engine::TrailRenderer>().SetTime(1.2f);

    // The camera rig: one view, following the boat from above and behind.
    auto& rig = scene.CreateObject("Boat camera");
    auto& view = rig.AddComponent<engine::VirtualCamera>();
    view.SetFollow(&boat.transform());
    view.SetLookAt(&boat.transform());
    // 14 up and 12 back along z; the view looks towards +z, which is why pushing the stick up
    // sails away from the camera.
    view.SetFollowOffset({0, 14, -12});
    view.SetFieldOfView(55.0f);
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::CameraBrain>();

    // The screen: a 1080 x 1920 canvas with the title, the horn button and the stick's area.
    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::RectTransform>();
    canvas.SetPivot({0, 0});
    canvas.SetSizeDelta({1080, 1920});
    auto& ui = canvas.gameObject();
    Label(Element(scene, ui, "Title", {0.5f, 1}, {0, -70}, {1000, 110}).gameObject(), "Skiff Melee", 72,
          engine::Color::white());
    Label(Element(scene, ui, "Hint", {0.5f, 1}, {0, -180}, {1000, 70}).gameObject(),
          "Steer the pilot boat through the gate", 34, {0.9f, 0.96f, 1.0f, 1.0f});
    auto& horn = Element(scene, ui, "Horn button", {1, 1}, {-50, -290}, {240, 110}).gameObject();
    auto& hornImage = horn.AddComponent<engine::Image>();
    hornImage.SetSprite("Button");
    hornImage.SetColor({0.98f, 0.78f, 0.2f, 1.0f});
    // The name must match the one DemoHarbour registers in Operations. A press raises the same
    // horn count as the repeating call.
    horn.AddComponent<engine::Button>().AddOperationListener(harbourComponent, "Horn");
    auto& hornLabel = scene.CreateObject("Label", &horn).AddComponent<engine::RectTransform>();
    // Anchored to opposite corners with no extra size, the label fills the button and follows any
    // change to its size.
    hornLabel.SetAnchors({0, 0}, {1, 1});
    hornLabel.SetSizeDelta({0, 0});
    Label(hornLabel.gameObject(), "Horn", 44, {0.25f, 0.15f, 0.05f, 1.0f});
    auto& stickArea = scene.CreateObject("Joystick", &ui).AddComponent<engine::RectTransform>();
    // Spans the full width and the lower 0.4 of the height, 768 of 1920 units, which keeps it
    // clear of the horn button near the top.
    stickArea.SetAnchors({0, 0}, {1, 0.4f});
    stickArea.SetSizeDelta({0, 0});
    // Without this link DemoPilot reads the stick as centred and the boat stays where it is.
    pilot.joystick = &stickArea.gameObject().AddComponent<engine::Joystick>();
}

}  // namespace scenes
