// The level's HUD as the window lays it out: no two of its parts cover each other, none sits in
// a phone's rounded corners or under its notch, its texts stay readable, and the arrows to rafts
// out of sight never cover any of it, wherever those rafts are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/UiLayout.h"
#include "enemy/Enemy.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/Indicator.h"
#include "scenes/GameScenes.h"

namespace {

constexpr glm::vec2 kScreen{540.0f, 960.0f};

struct Rect {
    std::string name;
    glm::vec2 min{0.0f}, max{0.0f};
    bool any = false;
    void Add(const app::UiElement& e) {
        min = any ? glm::min(min, e.min) : e.min;
        max = any ? glm::max(max, e.max()) : e.max();
        any = true;
    }
};

// Overlap of two rectangles, in square pixels (a shared edge is none).
float Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f);
}

bool Under(const engine::GameObject* o, const engine::GameObject& top) {
    for (; o; o = o->parent())
        if (o == &top) return true;
    return false;
}

// The drawn rectangle of each shown child of `parent` (only the arrows, with `arrows`), its own
// drawing and its children's.
std::vector<Rect> Parts(const app::UiLayout& layout, engine::GameObject& parent, bool arrows = false) {
    std::vector<Rect> parts;
    for (engine::GameObject* child : parent.children()) {
        if (!child->activeInHierarchy()) continue;
        const Indicator* widget = child->GetComponent<Indicator>();
        if (arrows && !(widget && widget->indicatorType == IndicatorType::ARROW)) continue;
        Rect r{child->name()};
        for (const app::UiElement& e : layout.elements())
            if (Under(e.object, *child)) r.Add(e);
        if (r.any) parts.push_back(r);
    }
    return parts;
}

class HudLayout : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.PlayLevel());
        camera_ = engine::Camera::main(run_.runtime());
        ASSERT_NE(camera_, nullptr);
        camera_->SetPixelSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        run_.Frames(1);
    }

    // The counters, bars and buttons of the level's top, and the player's label under them.
    std::vector<Rect> Hud() {
        layout_.Collect(run_.runtime(), kScreen);
        std::vector<Rect> hud = Parts(layout_, run_.Object("Canvas/Level Panel"));
        Rect label{"Player Stats"};
        for (const app::UiElement& e : layout_.elements())
            if (Under(e.object, run_.Object("Canvas/Player Stats"))) label.Add(e);
        if (label.any) hud.push_back(label);
        return hud;
    }

    scenes_test::GameScenes run_;
    engine::Camera* camera_ = nullptr;
    app::UiLayout layout_;
};

TEST_F(HudLayout, NoTwoPartsOverlapAndAllKeepClearOfTheCornersAndTheNotch) {
    const std::vector<Rect> hud = Hud();
    ASSERT_GE(hud.size(), 9u) << "level, stage, boss bar and skull, gems and coins, the label";
    for (std::size_t i = 0; i < hud.size(); ++i) {
        for (std::size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_LT(Overlap(hud[i], hud[j]), 1.0f) << hud[i].name << " and " << hud[j].name;
        // A phone's rounded corners and notch take some 12 points of a 540 x 960 picture's edges.
        EXPECT_GE(hud[i].min.x, 12.0f) << hud[i].name;
        EXPECT_LE(hud[i].max.x, kScreen.x - 12.0f) << hud[i].name;
        EXPECT_LE(hud[i].max.y, kScreen.y - 12.0f) << hud[i].name;
    }
    // Texts a thumb's length away stay readable: no shown text under 13 pixels at 540 x 960.
    for (const app::UiElement& e : layout_.elements()) {
        if (e.text && !e.text->text().empty()) {
            EXPECT_GE(static_cast<float>(e.text->fontSize()) * e.unitScale, 13.0f) << e.object->name();
        }
    }
}

TEST_F(HudLayout, ArrowsToRaftsOutOfSightNeverCoverTheHud) {
    engine::GameObject* raft = nullptr;
    for (engine::GameObject* root : run_.scene().roots())
        if (Enemy* enemy = root->GetComponentInChildren<Enemy>(); enemy && !raft) raft = &enemy->gameObject();
    ASSERT_NE(raft, nullptr);
    const glm::vec3 centre = run_.Object("Player Raft").transform().position();
    engine::GameObject& holder = run_.Object("Canvas/Enemy Arrow Holder");
    int arrows = 0;
    // A raft far off in every direction round the player, its arrow all round the screen's edge.
    for (int step = 0; step < 24; ++step) {
        const float a = glm::radians(15.0f * static_cast<float>(step));
        raft->transform().SetPosition(centre + 80.0f * glm::vec3(std::cos(a), 0.0f, std::sin(a)));
        run_.Frames(1);
        const std::vector<Rect> hud = Hud();
        for (const Rect& arrow : Parts(layout_, holder, true)) {
            ++arrows;
            EXPECT_GE(arrow.min.x, 0.0f) << "at " << 15 * step << " degrees";
            EXPECT_LE(arrow.max.x, kScreen.x) << "at " << 15 * step << " degrees";
            for (const Rect& part : hud)
                EXPECT_LT(Overlap(arrow, part), 1.0f) << "the arrow at " << 15 * step << " degrees covers " << part.name;
        }
    }
    EXPECT_GE(arrows, 24) << "every direction shows an arrow";
}

}  // namespace
