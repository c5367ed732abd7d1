/*
 * Builds the objects, drawn shapes and UI elements that scene builders put together. Every new
 * object comes from Make; Shape adds a mesh to it, while Canvas, Element and Fill add the
 * RectTransform that places it. Picture and Label dress an object that exists already, and Text,
 * Bar and Button combine these steps into finished widgets. The kit holds a plain pointer to its
 * scene, so the scene must outlive it.
 */
#include "scenes/SceneKit.h"

#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/AnimationSystem.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scenes/MeshNames.h"

namespace scenes {
namespace {

std::shared_ptr<engine::Material> Paint(const char* name, engine::Color color) {
    return std::make_shared<engine::Material>(name, color);
}

}  // namespace

// Each kit makes its own set of materials. They are shared pointers, so whatever still holds one
// keeps it alive after the kit is gone, and a builder can keep its kit as a local variable.
SceneKit::SceneKit(engine::Scene& scene)
    : sea(Paint("Sea", {0.13f, 0.45f, 0.62f})),
      sand(Paint("Sand", {0.86f, 0.78f, 0.55f})),
      rock(Paint("Rock", {0.45f, 0.43f, 0.40f})),
      wood(Paint("Wood", {0.58f, 0.40f, 0.22f})),
      plank(Paint("Plank", {0.70f, 0.52f, 0.30f})),
      rope(Paint("Rope", {0.36f, 0.25f, 0.14f})),
      canvas(Paint("Canvas", {0.93f, 0.90f, 0.80f})),
      metal(Paint("Metal", {0.52f, 0.55f, 0.58f})),
      green(Paint("Green", {0.22f, 0.70f, 0.30f})),
      blue(Paint("Blue", {0.20f, 0.42f, 0.86f})),
      red(Paint("Red", {0.86f, 0.22f, 0.18f})),
      gold(Paint("Gold", {0.95f, 0.78f, 0.25f})),
      magnetRed(Paint("Magnet", {0.80f, 0.12f, 0.16f})),
      skin(Paint("Crew", {0.95f, 0.62f, 0.20f})),
      enemySkin(Paint("Enemy Crew", {0.55f, 0.15f, 0.45f})),
      cloth(Paint("Shirt", {0.15f, 0.55f, 0.85f})),
      enemyCloth(Paint("Enemy Shirt", {0.25f, 0.22f, 0.25f})),
      foam(Paint("Foam", {0.95f, 0.98f, 1.0f, 0.8f})),
      shot(Paint("Shot", {1.0f, 0.85f, 0.35f})),
      flash(Paint("Flash", {1.0f, 0.95f, 0.6f, 0.9f})),
      barrel(Paint("Barrel", {0.70f, 0.20f, 0.10f})),
      scene_(&scene) {
    // The game's meshes are measured by their boxes, with a window or without one.
    MeshNames::Register(scene.runtime().animation().meshes());
}

// The object is switched off before it is returned, so components that callers add to an inactive
// object are added while it is already off.
engine::GameObject& SceneKit::Make(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject& o = scene_->CreateObject(name, parent);
    if (!active) o.SetActive(false);
    return o;
}

engine::GameObject& SceneKit::Shape(engine::GameObject& parent, const std::string& name, const char* mesh,
                                    const glm::vec3& at, const glm::vec3& size,
                                    std::shared_ptr<engine::Material> paint) {
    engine::GameObject& part = Make(name, &parent);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    // The braces make a list of one material. `paint` came by value, so moving it here leaves the
    // caller's own pointer, such as kit.sea, untouched.
    part.AddComponent<engine::MeshRenderer>(mesh, std::vector{std::move(paint)});
    return part;
}

engine::RectTransform& SceneKit::Canvas(const std::string& name) {
    auto& canvas = Make(name).AddComponent<engine::RectTransform>();
    canvas.SetPivot({0.0f, 0.0f});
    canvas.SetSizeDelta(kCanvasSize);
    return canvas;
}

// One point serves as both anchors and as the pivot. Equal anchors make the size delta the
// element's real size, and the equal pivot makes `at` the gap between matching points. On the 1080
// by 1920 canvas, anchor {1, 1}, at {-30, -30} and size {200, 90} cover x 850 to 1050 and y 1800
// to 1890.
engine::RectTransform& SceneKit::Element(engine::GameObject& parent, const std::string& name,
                                         glm::vec2 anchor, glm::vec2 at, glm::vec2 size, bool active) {
    auto& rt = Make(name, &parent, active).AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    return rt;
}

// Anchors on opposite corners stretch the element over its parent, and the zero size delta adds
// nothing to that, so it follows the parent's size.
engine::RectTransform& SceneKit::Fill(engine::GameObject& parent, const std::string& name, bool active) {
    auto& rt = Make(name, &parent, active).AddComponent<engine::RectTransform>();
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    return rt;
}

engine::Image& SceneKit::Picture(engine::GameObject& object, const std::string& sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

engine::Text& SceneKit::Label(engine::GameObject& object, const std::string& text, int size,
                              engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

engine::Text& SceneKit::Text(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 at, glm::vec2 size, const std::string& text, int fontSize,
                             engine::Color color) {
    return Label(Element(parent, name, anchor, at, size).gameObject(), text, fontSize, color);
}

// The fill is a child of the back and stretches over it, so both share one place and size. It
// starts at 0; the caller keeps the returned image and raises its fill amount.
engine::Image& SceneKit::Bar(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 at, glm::vec2 size, engine::Color color) {
    engine::GameObject& back = Element(parent, name + " Back", anchor, at, size).gameObject();
    Picture(back, "Bar", {0.0f, 0.0f, 0.0f, 0.45f});
    engine::Image& fill = Picture(Fill(back, name).gameObject(), "Bar", color);
    fill.SetFillAmount(0.0f);
    return fill;
}

// The picture and the Button component sit on the same object, and the caption is a child that
// fills it. No action is attached here: callers add their listeners to the returned button.
engine::Button& SceneKit::Button(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 at, glm::vec2 size, const std::string& caption,
                                 engine::Color color) {
    engine::GameObject& object = Element(parent, name, anchor, at, size).gameObject();
    Picture(object, "Button", color);
    auto& button = object.AddComponent<engine::Button>();
    Label(Fill(object, "Label").gameObject(), caption, 44, {0.12f, 0.10f, 0.08f, 1.0f});
    return button;
}

}  // namespace scenes
