/*
 * Checks the UI components: fill amounts, button clicks, the joystick and the placement of
 * rectangles. Scenes are built by a callback in the fixture's constructor, and the tests then find
 * the components by path and drive them directly, without real pointer events. Buttons and sticks
 * report through listeners, whose calls are collected in a journal or a counter that the fixture
 * owns. Several tests step a frame before checking, so the components have been through the normal
 * update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

using Journal = std::vector<std::string>;

/// A scene component with an operation reachable by name, as buttons are wired in scene data.
class Counter final : public engine::Behaviour<Counter> {
public:
    // The journal is borrowed, not owned, and has to outlive every click that reaches this
    // component.
    explicit Counter(Journal* journal) : journal_(journal) {}
    // The object's name goes into the entry so that a copied panel can be told from the original.
    void Bump() { journal_->push_back(gameObject().name() + ".Bump"); }
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&Counter::Bump>("Bump")};
        return table;
    }

private:
    Journal* journal_;
};

// ---------------------------------------------------------------- images

TEST(Image, FillAmountIsHeldWithinZeroAndOne) {
    struct Case {
        float given;
        float kept;
    };
    // Values outside the range are cut to the nearer end. NaN needs a rule of its own, because
    // every comparison with it is false and an ordinary clamp would let it through.
    const Case cases[] = {
        {0.3f, 0.3f},
        {-0.5f, 0.0f},
        {1.7f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // 0 / 0 from an empty stage
    };
    fixtures::SceneFixture f([](engine::Scene& s) { s.CreateObject("Bar").AddComponent<engine::Image>(); });
    auto* image = f.scene().Find("Bar")->GetComponent<engine::Image>();
    // A new image starts out full.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    for (const Case& c : cases) {
        image->SetFillAmount(c.given);
        f.Frames(1);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.kept) << "given " << c.given;
    }
}

// ---------------------------------------------------------------- buttons

struct Panel : fixtures::SceneFixture {
    // The builder runs before the journal member is constructed, so it may take only its address
    // here and must not write to it.
    Panel()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              auto& panel = s.CreateObject("Panel");
              auto& button = s.CreateObject("Upgrade", &panel).AddComponent<engine::Button>();
              auto& counter = s.CreateObject("Shop", &panel).AddComponent<Counter>(&journal);
              button.AddOperationListener(counter, "Bump");
          }) {}
    // Looks the button up on each call. The test that switches objects off relies on Find reaching
    // inactive objects too, or it could not switch them on again.
    engine::Button& button() { return *scene().Find("Panel/Upgrade")->GetComponent<engine::Button>(); }
    Journal journal;
};

TEST(Button, ClickCallsTheSceneWiringThenTheCodeListeners) {
    Panel f;
    f.button().AddListener([&f] { f.journal.push_back("first"); });
    f.button().AddListener([&f] { f.journal.push_back("second"); });
    f.Frames(1);
    EXPECT_TRUE(f.button().Click());
    EXPECT_EQ(f.journal, (Journal{"Shop.Bump", "first", "second"}));

    // Removing the code listeners keeps the scene's wiring.
    f.journal.clear();
    // Listeners added in code and wiring added by AddOperationListener are kept apart; this call
    // empties only the first kind.
    f.button().RemoveAllListeners();
    EXPECT_TRUE(f.button().CallOperation("Click"));  // by name, as scene data does
    EXPECT_EQ(f.journal, (Journal{"Shop.Bump"}));
}

TEST(Button, DoesNothingUnlessInteractableEnabledAndActive) {
    Panel f;
    f.Frames(1);
    // Each case turns off one condition and later restores it, so all cases can share one panel
    // without affecting each other.
    struct Case {
        const char* name;
        void (*set)(Panel&, bool);
    };
    const Case cases[] = {
        {"not interactable", [](Panel& p, bool on) { p.button().SetInteractable(on); }},
        {"component disabled", [](Panel& p, bool on) { p.button().SetEnabled(on); }},
        {"object inactive", [](Panel& p, bool on) { p.button().gameObject().SetActive(on); }},
        {"panel inactive", [](Panel& p, bool on) { p.scene().Find("Panel")->SetActive(on); }},
    };
    for (const Case& c : cases) {
        f.journal.clear();
        c.set(f, false);
        f.Frames(1);
        EXPECT_FALSE(f.button().Click()) << c.name;
        EXPECT_TRUE(f.journal.empty()) << c.name;
        c.set(f, true);
        f.Frames(1);
        // A click that works again after the restore shows that the refusal came from this one
        // condition and that no wiring was lost.
        EXPECT_TRUE(f.button().Click()) << c.name << ", restored";
        EXPECT_EQ(f.journal.size(), 1u) << c.name << ", restored";
    }
}

TEST(Button, ListenersChangedDuringAClickCountFromTheNextClick) {
    Panel f;
    engine::Button& b = f.button();
    // This listener removes itself while it is running. The click must therefore work from the set
    // of listeners it began with, or the second one would be skipped and the new one called too
    // early.
    b.AddListener([&] {
        f.journal.push_back("once");
        b.RemoveAllListeners();
        b.AddListener([&f] { f.journal.push_back("later"); });
    });
    b.AddListener([&f] { f.journal.push_back("also in the first click"); });
    f.Frames(1);
    b.Click();
    EXPECT_EQ(f.journal, (Journal{"Shop.Bump", "once", "also in the first click"}));
    f.journal.clear();
    b.Click();
    // The scene wiring survives the removal, while both listeners of the first click are gone.
    EXPECT_EQ(f.journal, (Journal{"Shop.Bump", "later"}));
}

TEST(Button, ACopiedPanelCallsItsOwnComponents) {
    Panel f;
    f.button().AddListener([&f] { f.journal.push_back("code listener"); });
    // The copied button must point at the copied Counter and not at the one it was copied from.
    // The renaming below makes the difference visible in the journal.
    engine::GameObject& copy = f.scene().Instantiate(*f.scene().Find("Panel"));
    copy.SetName("Panel Copy");
    copy.Find("Shop")->SetName("Shop Copy");
    f.Frames(1);
    copy.Find("Upgrade")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(f.journal, (Journal{"Shop Copy.Bump"})) << "code listeners belong to the original only";
}

// ---------------------------------------------------------------- joystick

struct Stick : fixtures::SceneFixture {
    // The listener is only registered while the scene is built; the counter gets its starting zero
    // after that, when the base constructor has finished.
    Stick()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              auto& j = s.CreateObject("Joystick").AddComponent<engine::Joystick>();
              j.onPointerUp().AddListener([this] { ++released; });
          }) {}
    engine::Joystick& stick() { return *scene().Find("Joystick")->GetComponent<engine::Joystick>(); }
    int released = 0;
};

TEST(Joystick, InputIsHeldWithinTheUnitCircle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec2 given;
        float deadZone;
        glm::vec2 read;
    };
    // Longer input is scaled to length 1 and keeps its direction: (3,4) has length 5 and reads
    // (0.6, 0.8). A NaN in one component clears both. Input within the dead zone reads as zero,
    // while input beyond it is passed on unchanged, so 0.3 stays 0.3.
    const Case cases[] = {
        {{0.5f, -0.25f}, 0.0f, {0.5f, -0.25f}},
        {{3, 4}, 0.0f, {0.6f, 0.8f}},
        {{-2, 0}, 0.0f, {-1, 0}},
        {{1, 1}, 0.0f, {0.70710677f, 0.70710677f}},
        {{nan, 0.5f}, 0.0f, {0, 0}},
        {{0.1f, 0}, 0.2f, {0, 0}},
        {{0.3f, 0}, 0.2f, {0.3f, 0}},
    };
    Stick f;
    for (const Case& c : cases) {
        f.stick().SetDeadZone(c.deadZone);
        f.stick().SetInput(c.given);
        f.Frames(1);
        EXPECT_NEAR(f.stick().Horizontal(), c.read.x, 1e-6f) << c.given.x << ", " << c.given.y;
        EXPECT_NEAR(f.stick().Vertical(), c.read.y, 1e-6f) << c.given.x << ", " << c.given.y;
        EXPECT_LE(glm::length(f.stick().Direction()), 1.0f + 1e-6f);
        // Pressed means that input is being given, even when the dead zone or a NaN makes it read
        // as zero.
        EXPECT_TRUE(f.stick().isPressed());
    }
}

TEST(Joystick, PointerUpReturnsToRestAndTellsTheListeners) {
    Stick f;
    f.stick().SetInput({0.4f, 0.9f});
    f.Frames(1);
    f.stick().PointerUp();
    EXPECT_EQ(f.stick().Direction(), glm::vec2(0));
    EXPECT_FALSE(f.stick().isPressed());
    EXPECT_EQ(f.released, 1);
    // Releasing a stick already at rest still tells the listeners, so the count goes up again.
    EXPECT_TRUE(f.stick().CallOperation("PointerUp"));
    EXPECT_EQ(f.released, 2);
}

TEST(Joystick, AHiddenStickTakesNoInputAndHidingReleasesIt) {
    Stick f;
    f.stick().SetInput({1, 0});
    // The release has to happen inside this call, since the next checks run before any frame is
    // stepped.
    f.stick().gameObject().SetActive(false);
    EXPECT_EQ(f.stick().Direction(), glm::vec2(0)) << "hiding lets go";
    EXPECT_EQ(f.released, 1);
    f.stick().SetInput({0, 1});
    f.Frames(1);
    EXPECT_EQ(f.stick().Direction(), glm::vec2(0)) << "no input while hidden";

    // Releasing a hidden stick still works (the tutorial hides, then releases).
    f.stick().PointerUp();
    EXPECT_EQ(f.released, 2);

    f.stick().gameObject().SetActive(true);
    f.stick().SetEnabled(false);  // the component's own flag hides it too
    f.stick().SetInput({0, 1});
    EXPECT_EQ(f.stick().Direction(), glm::vec2(0));
    f.stick().SetEnabled(true);
    // Input given while the stick was disabled was dropped, not stored, so it is given again here.
    f.stick().SetInput({0, 1});
    EXPECT_EQ(f.stick().Vertical(), 1.0f);
}

// ---------------------------------------------------------------- rectangles

TEST(RectTransform, PlacesElementsWithinTheirParents) {
    fixtures::SceneFixture f([](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas").AddComponent<engine::RectTransform>();
        // With the pivot at the lower left corner, the canvas covers (0,0) to (540,960), and
        // canvas points can be read off directly.
        canvas.SetPivot({0, 0});
        canvas.SetSizeDelta({540, 960});
        // A top bar stretched across the width, 100 high, 10 in from the top.
        auto& bar = s.CreateObject("Bar", &canvas.gameObject()).AddComponent<engine::RectTransform>();
        // Both anchors lie on the top edge, so the width is the parent's plus the size delta: 540
        // - 20 = 520. The height has no stretch and is simply 100.
        bar.SetAnchors({0, 1}, {1, 1});
        bar.SetPivot({0.5f, 1});
        bar.SetSizeDelta({-20, 100});
        bar.SetAnchoredPosition({0, -10});
        // A 50 x 50 icon centred in the bar, under a plain grouping object.
        auto& group = s.CreateObject("Group", &bar.gameObject());
        auto& icon = s.CreateObject("Icon", &group).AddComponent<engine::RectTransform>();
        icon.SetSizeDelta({50, 50});
    });
    auto rectOf = [&f](const char* path) {
        return f.scene().Find(path)->GetComponent<engine::RectTransform>();
    };
    f.Frames(1);
    engine::RectTransform::Rect bar = rectOf("Canvas/Bar")->canvasRect();
    // The bar's pivot, the middle of its top edge, sits at (270, 960 - 10 = 950). Subtracting half
    // the width and the full height gives (10, 850).
    EXPECT_EQ(bar.min, glm::vec2(10, 850));
    EXPECT_EQ(bar.size, glm::vec2(520, 100));
    // This rectangle is measured from the element's own pivot, not from the canvas.
    EXPECT_EQ(rectOf("Canvas/Bar")->rect().min, glm::vec2(-260, -100));

    engine::RectTransform* icon = rectOf("Canvas/Bar/Group/Icon");
    // The grouping object has no rectangle, so the search goes on upwards to the bar.
    EXPECT_EQ(icon->parentRect(), rectOf("Canvas/Bar"));
    // The bar's centre is (10 + 260, 850 + 50) = (270, 900); half the icon's 50 taken off each way
    // gives (245, 875).
    EXPECT_EQ(icon->canvasRect().min, glm::vec2(245, 875));
    EXPECT_TRUE(icon->canvasRect().Contains({270, 900}));

    // Putting the icon at a canvas point moves it through its anchored position.
    icon->SetCanvasPosition({100, 860});
    EXPECT_EQ(icon->canvasPosition(), glm::vec2(100, 860));
    // The anchored position is the distance from the anchor point, here the bar's centre at (270,
    // 900), which gives (-170, -40).
    EXPECT_EQ(icon->anchoredPosition(), glm::vec2(100 - 270, 860 - 900));
}

}  // namespace
