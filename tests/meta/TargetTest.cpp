/*
 * Checks the marker component on a raft and the pools its widgets come from: which raft's numbers
 * it reads, how it announces being switched on or off, and what a copied raft or a second running
 * scene does to it. The state event and each pool's `current` are static and so shared by the
 * scenes alive at one time, which is why some tests unsubscribe, build two scenes or let one end
 * early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "meta/IndicatorScene.h"

namespace {

using indicator_test::IndicatorScene;
using indicator_test::RaftLayout;
using indicator_test::SceneSetup;

TEST(Target, ReadsTheNumbersOfItsRaft) {
    IndicatorScene s;
    // An enemy raft.
    Target& enemyMarker = *s.raft(0).target;
    EXPECT_EQ(enemyMarker.GetHealth(), 40);
    EXPECT_EQ(enemyMarker.GetDamage(), 12);
    EXPECT_FALSE(enemyMarker.GetIsBoss());
    // Set after the marker was first read, so GetIsBoss has to look at the enemy on each call
    // instead of keeping an earlier answer.
    s.raft(0).enemy->isBoss = true;
    EXPECT_TRUE(enemyMarker.GetIsBoss());

    // The player's raft: its Player comes first, and it is never a boss.
    engine::GameObject& playerRaft = s.player->gameObject();
    auto& playerMarker = s.scene().CreateObject("Player Marker", &playerRaft).AddComponent<Target>();
    playerMarker.player = &playerRaft;
    // An Enemy with other numbers on the same raft: reading 7 instead of 100 and 10 would mean it
    // was preferred to the Player.
    playerRaft.AddComponent<Enemy>().stats = {7, 0, 7, 1.0f};
    EXPECT_EQ(playerMarker.GetHealth(), 100);
    EXPECT_EQ(playerMarker.GetDamage(), 10);

    // Without `player` set, the marker reads the raft it sits on.
    auto& unset = s.scene().CreateObject("Unset Marker", s.raft(0).raft).AddComponent<Target>();
    EXPECT_EQ(unset.GetHealth(), 40);
    EXPECT_TRUE(unset.GetIsBoss());
}

// The marker's world position is (3, 12, 4), which gives 12 from the first point and 5 from the
// second, by sqrt(9 + 16). Measuring to the raft at (3, 0, 4) would give 0 and 13.
TEST(Target, DistanceIsToTheMarkersWorldPosition) {
    IndicatorScene s;
    s.PutAt(s.raft(0), {3.0f, 0.0f, 4.0f});
    s.raft(0).marker->transform().SetLocalPosition({0.0f, 12.0f, 0.0f});
    EXPECT_FLOAT_EQ(s.raft(0).target->GetDistanceFromCamera({3.0f, 0.0f, 4.0f}), 12.0f);
    EXPECT_FLOAT_EQ(s.raft(0).target->GetDistanceFromCamera({0.0f, 12.0f, 0.0f}), 5.0f);
}

TEST(Target, RaisesTheStateEventWhenEnabledAndDisabled) {
    IndicatorScene s;
    std::vector<std::pair<Target*, bool>> heard;
    const int id = OffScreenIndicator::TargetStateChanged.Subscribe(
        [&heard](Target& t, bool active) { heard.emplace_back(&t, active); });
    Target* t = s.raft(0).target;
    s.raft(0).marker->SetActive(false);
    s.raft(0).marker->SetActive(true);
    t->SetEnabled(false);
    // The event is static and the handler writes to the local `heard`, so it has to go before the
    // test ends. The switch-on after it must not be recorded, which is why only three entries are
    // expected.
    OffScreenIndicator::TargetStateChanged.Unsubscribe(id);
    t->SetEnabled(true);
    const std::vector<std::pair<Target*, bool>> expected{{t, false}, {t, true}, {t, false}};
    EXPECT_EQ(heard, expected);
}

TEST(Target, CopiesOfARaftTemplateBringTheirOwnMarker) {
    IndicatorScene s;
    Target& original = *s.raft(0).target;
    original.targetColor = engine::Color::yellow();
    s.Frames(1);
    ASSERT_NE(original.indicator, nullptr);
    engine::GameObject& copy = s.scene().Instantiate(*s.raft(0).raft);
    Target* copied = copy.GetComponentInChildren<Target>();
    ASSERT_NE(copied, nullptr);
    // The reference to the raft must be moved to the copy; kept as it was, the new marker would
    // show the numbers of the original raft.
    EXPECT_EQ(copied->player, &copy);
    EXPECT_EQ(copied->targetColor, engine::Color::yellow());
    // The colour is copied but the widget is not: with the same pointer, two markers would drive
    // one widget. The copy gets its own in the next frame.
    EXPECT_EQ(copied->indicator, nullptr);
    s.Frames(1);
    ASSERT_NE(copied->indicator, nullptr);
    EXPECT_NE(copied->indicator, original.indicator);
    EXPECT_EQ(s.ui.indicator->targets.size(), 2u);
}

// Both indicators hear the same static event, so each has to ignore markers from the other
// runtime, both when listing them and when one is switched off.
TEST(OffScreenIndicator, KeepsOnlyTheMarkersOfItsOwnRuntime) {
    IndicatorScene a;
    IndicatorScene b;  // woke last: the pools' `current` are b's
    EXPECT_EQ(a.ui.indicator->targets, std::vector<Target*>{a.raft(0).target});
    EXPECT_EQ(b.ui.indicator->targets, std::vector<Target*>{b.raft(0).target});
    b.raft(0).marker->SetActive(false);
    EXPECT_EQ(a.ui.indicator->targets.size(), 1u);
    EXPECT_TRUE(b.ui.indicator->targets.empty());
}

TEST(IndicatorPools, HandOutTheFirstFreeWidgetAndForgetAGoneScene) {
    {
        // The inner block ends the scene before the last two checks. A `current` left set would
        // point at a destroyed pool in whatever runs next.
        SceneSetup setup;
        setup.boxes = 3;
        setup.rafts = {};
        IndicatorScene s(setup);
        ASSERT_EQ(BoxObjectPool::current, s.ui.boxPool);
        ASSERT_EQ(ArrowObjectPool::current, s.ui.arrowPool);
        const std::vector<Indicator*>& made = s.ui.boxPool->pooledObjects;
        ASSERT_EQ(made.size(), 3u);
        for (const Indicator* w : made) {
            EXPECT_FALSE(w->Active());
            EXPECT_EQ(&w->gameObject().parent()->transform(), &s.ui.holder->transform());
        }
        Indicator* first = s.ui.boxPool->GetPooledObject();
        EXPECT_EQ(first, made[0]);
        // Handing out a widget does not reserve it: until it is activated, the pool still counts
        // it as free and could give it to the next caller.
        EXPECT_FALSE(first->Active());  // the caller activates it
        first->Activate(true);
        made[2]->Activate(true);
        // With the first and third in use, the search has to skip the first and stop at the one
        // between them.
        EXPECT_EQ(s.ui.boxPool->GetPooledObject(), made[1]);
        s.ui.boxPool->DeactivateAllPooledObjects();
        for (const Indicator* w : made) EXPECT_FALSE(w->Active());

        // A widget under the hidden holder (a result panel is up) is still taken.
        made[0]->Activate(true);
        // The pool has to go by the widget's own switch, not by whether it is visible. Judged by
        // visibility, the first widget would look free here and be handed to a second marker.
        s.ui.holder->SetActive(false);
        EXPECT_EQ(s.ui.boxPool->GetPooledObject(), made[1]);
        s.ui.holder->SetActive(true);
    }
    EXPECT_EQ(BoxObjectPool::current, nullptr);
    EXPECT_EQ(ArrowObjectPool::current, nullptr);
}

// The pool must neither store null entries nor leave copies of the template behind, and asking it
// for a widget gives null, which the caller has to handle.
TEST(IndicatorPools, TemplateWithoutAnIndicatorMakesNothing) {
    SceneSetup setup;
    setup.rafts = {};
    IndicatorScene s(setup);
    engine::GameObject& plain = s.scene().CreateObject("Plain");
    engine::GameObject& poolObject = s.scene().CreateObject("Pool");
    auto& pool = poolObject.AddComponent<BoxObjectPool>();
    pool.pooledObject = &plain;
    pool.pooledAmount = 2;
    s.Frames(1);
    EXPECT_TRUE(pool.pooledObjects.empty());
    EXPECT_EQ(poolObject.childCount(), 0);
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

}  // namespace
