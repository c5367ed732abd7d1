#pragma once
#include <glm/glm.hpp>

#include "app/desktop/UiLayout.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "fixtures/SceneFixture.h"

namespace fixtures {

/// A 1080 x 1920 canvas shown in a 540 x 960 viewport (half a canvas unit a pixel):
/// - "Stick": the bottom 40% of the screen, a joystick (viewport 0,0 to 540,384);
/// - "Play": a 400 x 200 button in the middle (viewport 170,430 to 370,530) with a "Label" text;
/// - "Boost": a 200 x 100 button inside the stick's area (viewport 220,71 to 320,121);
/// - "Panel": a half-transparent image over the top fifth (viewport y 768 to 960), no button;
/// - "Veil": a fully transparent image and "Caption", a text, both over the whole screen, on top.
class UiFixture : public SceneFixture {
public:
    static constexpr glm::vec2 kViewport{540, 960};

    UiFixture() : SceneFixture(&Build) {}

    static engine::RectTransform& Element(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                          const glm::vec2& anchorMin, const glm::vec2& anchorMax,
                                          const glm::vec2& size) {
        auto& rt = scene.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetSizeDelta(size);
        return rt;
    }

    static void Build(engine::Scene& scene) {
        auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::RectTransform>();
        canvas.SetPivot({0, 0});
        canvas.SetSizeDelta({1080, 1920});
        auto& root = canvas.gameObject();
        Element(scene, root, "Stick", {0, 0}, {1, 0.4f}, {0, 0})
            .gameObject()
            .AddComponent<engine::Joystick>();
        auto& play = Element(scene, root, "Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}).gameObject();
        play.AddComponent<engine::Image>().SetSprite("Button");
        play.AddComponent<engine::Button>();
        Element(scene, play, "Label", {0, 0}, {1, 1}, {0, 0})
            .gameObject()
            .AddComponent<engine::Text>()
            .SetText("Play");
        auto& boost = Element(scene, root, "Boost", {0.5f, 0.1f}, {0.5f, 0.1f}, {200, 100}).gameObject();
        boost.AddComponent<engine::Image>();
        boost.AddComponent<engine::Button>();
        auto& panel = Element(scene, root, "Panel", {0, 0.8f}, {1, 1}, {0, 0}).gameObject();
        panel.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.5f});
        Element(scene, root, "Veil", {0, 0}, {1, 1}, {0, 0})
            .gameObject()
            .AddComponent<engine::Image>()
            .SetColor(engine::Color::clear());
        Element(scene, root, "Caption", {0, 0}, {1, 1}, {0, 0}).gameObject().AddComponent<engine::Text>();
    }

    template <class T>
    T* Get(const char* path) {
        return scene().Find(path)->GetComponent<T>();
    }
    engine::Joystick* stick() { return Get<engine::Joystick>("Canvas/Stick"); }
    engine::Button* play() { return Get<engine::Button>("Canvas/Play"); }
    engine::Button* boost() { return Get<engine::Button>("Canvas/Boost"); }

    /// Lays the UI out as the front end does before taking a frame's input.
    const app::UiLayout& Layout() {
        layout_.Collect(runtime(), kViewport);
        return layout_;
    }

private:
    app::UiLayout layout_;
};

}  // namespace fixtures
