#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Material;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace scenes {

/// What every scene builder uses to make objects: plain objects, drawn shapes with the game's
/// shared materials, and UI elements on a 1080 by 1920 portrait canvas.
class SceneKit {
public:
    /// The canvas's reference size; the front end letterboxes it to the screen.
    static constexpr glm::vec2 kCanvasSize{1080.0f, 1920.0f};

    explicit SceneKit(engine::Scene& scene);

    engine::Scene& scene() const { return *scene_; }

    /// A new object, a root or the last child of `parent`, active or not.
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr,
                             bool active = true);
    /// A drawn part: a child of `parent` at `at` (local), scaled to `size`, painted with `paint`.
    engine::GameObject& Shape(engine::GameObject& parent, const std::string& name, const char* mesh,
                              const glm::vec3& at, const glm::vec3& size,
                              std::shared_ptr<engine::Material> paint);

    // The UI.
    /// The screen's root element, 1080 by 1920 with its pivot at the bottom left.
    engine::RectTransform& Canvas(const std::string& name);
    /// An element anchored at `anchor` of its parent (also its pivot), `at` from there, `size` large.
    engine::RectTransform& Element(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 at, glm::vec2 size, bool active = true);
    /// An element that fills its parent.
    engine::RectTransform& Fill(engine::GameObject& parent, const std::string& name, bool active = true);
    engine::Image& Picture(engine::GameObject& object, const std::string& sprite, engine::Color color);
    engine::Text& Label(engine::GameObject& object, const std::string& text, int size, engine::Color color);
    /// A text element: `Label` on a new `Element`.
    engine::Text& Text(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                       glm::vec2 size, const std::string& text, int fontSize,
                       engine::Color color = engine::Color::white());
    /// A bar: a dark back named `name` + " Back" and its fill (returned, empty) named `name`.
    engine::Image& Bar(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                       glm::vec2 size, engine::Color color);
    /// A button with a picture and a caption (a child named "Label").
    engine::Button& Button(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 at, glm::vec2 size, const std::string& caption, engine::Color color);

    // The game's shared materials.
    std::shared_ptr<engine::Material> sea, sand, rock, wood, plank, rope, canvas, metal, green, blue, red,
        gold, magnetRed, skin, enemySkin, cloth, enemyCloth, foam, shot, flash, barrel;

private:
    engine::Scene* scene_;
};

}  // namespace scenes
