#include "app/desktop/UiLayout.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using Kind = app::UiLayout::Hit::Kind;

const app::UiElement* ElementOf(const app::UiLayout& layout, const char* name) {
    for (const app::UiElement& e : layout.elements())
        if (e.object->name() == name) return &e;
    return nullptr;
}

TEST(UiLayout, ScalesTheCanvasOntoTheViewportInDrawingOrder) {
    fixtures::UiFixture f;
    const app::UiLayout& layout = f.Layout();
    // Parents before children, siblings in order; the canvas itself has nothing to draw.
    std::vector<std::string> order;
    for (const app::UiElement& e : layout.elements()) order.push_back(e.object->name());
    EXPECT_EQ(order,
              (std::vector<std::string>{"Stick", "Play", "Label", "Boost", "Panel", "Veil", "Caption"}));

    const app::UiElement* play = ElementOf(layout, "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->min, glm::vec2(170, 430));
    EXPECT_EQ(play->size, glm::vec2(200, 100));
    EXPECT_FLOAT_EQ(play->unitScale, 0.5f);
    // The label belongs to the button: it takes the button's look and its taps.
    const app::UiElement* label = ElementOf(layout, "Label");
    EXPECT_EQ(label->ownerButton, f.play());
    EXPECT_EQ(label->button, nullptr);
    EXPECT_EQ(ElementOf(layout, "Stick")->size, glm::vec2(540, 384));
}

struct HitCase {
    glm::vec2 point;
    Kind kind;
    const char* target;  // the button's or stick's object, or ""
};

class UiHits : public testing::TestWithParam<HitCase> {};

TEST_P(UiHits, GoToTheTopmostElementThatTakesTaps) {
    fixtures::UiFixture f;
    const app::UiLayout::Hit hit = f.Layout().HitTest(GetParam().point);
    EXPECT_EQ(hit.kind, GetParam().kind);
    const engine::Component* target = hit.button ? static_cast<engine::Component*>(hit.button)
                                                 : static_cast<engine::Component*>(hit.joystick);
    EXPECT_EQ(target ? target->gameObject().name() : std::string(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Points, UiHits,
                         testing::Values(
                             // Through the transparent veil, the caption and the button's own label.
                             HitCase{{270, 480}, Kind::Button, "Play"},
                             HitCase{{171, 431}, Kind::Button, "Play"},
                             // A button inside the stick's area wins over the stick below it.
                             HitCase{{270, 96}, Kind::Button, "Boost"},
                             HitCase{{50, 50}, Kind::Joystick, "Stick"},
                             HitCase{{539, 383}, Kind::Joystick, "Stick"},
                             // A panel that belongs to no button swallows the tap.
                             HitCase{{270, 900}, Kind::Blocked, ""}, HitCase{{270, 650}, Kind::None, ""}));

TEST(UiLayout, HiddenAndDisabledElementsTakeNoTaps) {
    fixtures::UiFixture f;
    f.scene().Find("Canvas/Boost")->SetActive(false);
    f.Get<engine::Image>("Canvas/Panel")->SetEnabled(false);
    const app::UiLayout& layout = f.Layout();
    EXPECT_EQ(ElementOf(layout, "Boost"), nullptr);
    EXPECT_EQ(layout.HitTest({270, 96}).kind, Kind::Joystick);
    EXPECT_EQ(layout.HitTest({270, 900}).kind, Kind::None);
    // A button that is not interactable still takes the tap (and does nothing with it).
    f.play()->SetInteractable(false);
    EXPECT_EQ(f.Layout().HitTest({270, 480}).button, f.play());
}

TEST(UiLayout, AMarkerThatLetsPressesThroughLeavesThemToTheStickBelow) {
    fixtures::UiFixture f;
    // An opaque marker over the stick's area, drawn on top of it, as a raft's box can be.
    auto& marker = fixtures::UiFixture::Element(f.scene(), *f.scene().Find("Canvas"), "Marker", {0.1f, 0.05f},
                                                {0.3f, 0.15f}, {0, 0});
    auto& picture = marker.gameObject().AddComponent<engine::Image>();
    EXPECT_EQ(f.Layout().HitTest({100, 96}).kind, Kind::Blocked);
    picture.SetRaycastTarget(false);
    const app::UiLayout::Hit hit = f.Layout().HitTest({100, 96});
    EXPECT_EQ(hit.kind, Kind::Joystick);
    EXPECT_EQ(hit.joystick, f.stick());
}

TEST(UiLayout, ACanvasOfAnotherShapeIsCentredAndScaledAsAWhole) {
    fixtures::SceneFixture f([](engine::Scene& scene) {
        auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::RectTransform>();
        canvas.SetSizeDelta({1080, 1080});  // pivot in the middle: the canvas runs -540..540
        auto& corner =
            fixtures::UiFixture::Element(scene, canvas.gameObject(), "Corner", {0, 0}, {0, 0}, {100, 100});
        corner.SetPivot({0, 0});
        corner.gameObject().AddComponent<engine::Image>();
        auto& badge =
            fixtures::UiFixture::Element(scene, canvas.gameObject(), "Badge", {1, 1}, {1, 1}, {200, 200});
        badge.SetPivot({1, 1});
        badge.gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
        badge.gameObject().AddComponent<engine::Image>();
    });
    app::UiLayout layout;
    layout.Collect(f.runtime(), {540, 960});
    ASSERT_EQ(layout.elements().size(), 2u);
    // Half a unit a pixel, the square canvas centred in the tall viewport.
    EXPECT_EQ(layout.elements()[0].min, glm::vec2(0, 210));
    EXPECT_EQ(layout.elements()[0].size, glm::vec2(50, 50));
    // The Transform's scale shrinks the drawing (and the taps) about the pivot, the top-right corner.
    EXPECT_EQ(layout.elements()[1].min, glm::vec2(490, 700));
    EXPECT_EQ(layout.elements()[1].size, glm::vec2(50, 50));
    EXPECT_EQ(layout.HitTest({480, 740}).kind, Kind::None);
    EXPECT_EQ(layout.HitTest({500, 740}).kind, Kind::Blocked);
}

}  // namespace
