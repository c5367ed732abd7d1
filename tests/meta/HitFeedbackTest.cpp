// A hit on a raft, as the level shows it: the struck deck flashes and gets its look back, the lost
// health floats up as a number and goes, and the pools serve hit after hit without growing.
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "meta/HitFeedback.h"
#include "player/Player.h"
#include "scenes/GameScenes.h"

namespace {

// Plays the level and keeps raw pointers into it, so they hold only while `run_` has that scene
// loaded. The deck loop has no break: of the raft's active cells, the last one's deck is kept, and
// the tests expect that deck to flash.
class HitFeedbackScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.PlayLevel());
        feedback_ = &run_.Get<HitFeedback>("Canvas/Hit Numbers");
        player_ = &run_.Get<Player>("Player Raft");
        for (engine::GameObject* cell : player_->raftParts)
            if (cell && cell->activeInHierarchy()) deck_ = cell->FindChild("Deck")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(deck_, nullptr);
    }
    // `text` receives the label of the last number showing and stays untouched when none shows, so
    // the tests read it only along with a count of one.
    int NumbersShown(std::string* text = nullptr) const {
        int n = 0;
        for (engine::Text* t : feedback_->numbers)
            if (t->gameObject().activeInHierarchy()) {
                ++n;
                if (text) *text = t->text();
            }
        return n;
    }

    scenes_test::GameScenes run_;
    HitFeedback* feedback_ = nullptr;
    Player* player_ = nullptr;
    engine::MeshRenderer* deck_ = nullptr;
};

TEST_F(HitFeedbackScene, AHitFlashesTheStruckDeckThrowsSplintersAndFloatsItsNumberUp) {
    // Taken before the hit, since afterwards the deck carries the flash material and its own look
    // could no longer be read from it.
    const auto plank = deck_->sharedMaterial();
    EXPECT_EQ(NumbersShown(), 0) << "nothing shows before a hit";
    player_->TakeDamage(7);
    run_.Frames(1);
    std::string shown;
    EXPECT_EQ(NumbersShown(&shown), 1);
    EXPECT_EQ(shown, "-7");
    EXPECT_EQ(deck_->sharedMaterial(), feedback_->flash) << "the struck deck flashes";
    int bursts = 0;
    for (engine::ParticleSystem* p : feedback_->splinters) bursts += p->isPlaying() ? 1 : 0;
    EXPECT_EQ(bursts, 1) << "one burst of splinters";

    // Sixty frames count as a second; the cast drops any fraction, and the two extra frames carry
    // the run past the end of the flash.
    run_.Frames(static_cast<int>(HitFeedback::kFlashSeconds * 60.0f) + 2);
    EXPECT_EQ(deck_->sharedMaterial(), plank) << "the deck gets its own look back";
    EXPECT_EQ(NumbersShown(), 1) << "the number is still rising";
    run_.Frames(static_cast<int>(HitFeedback::kNumberSeconds * 60.0f));
    EXPECT_EQ(NumbersShown(), 0) << "and gone after its time";
}

TEST_F(HitFeedbackScene, HitsInQuickTurnAddUpAndALaterOneGetsANumberOfItsOwn) {
    player_->SetHealth(player_->Health() + 40);
    run_.Frames(1);
    EXPECT_EQ(NumbersShown(), 0) << "a heal or a refill is no hit";
    const auto plank = deck_->sharedMaterial();
    // Each hit lands one frame after the last, inside the add-up time, so 2 + 2 + 2 reads "-6".
    for (int i = 0; i < 3; ++i) {
        player_->TakeDamage(2);
        run_.Frames(1);
    }
    std::string shown;
    EXPECT_EQ(NumbersShown(&shown), 1);
    EXPECT_EQ(shown, "-6") << "three quick hits, one number";
    // One frame beyond the add-up time closes the first number to further hits, while it must
    // still be rising for the count of two below.
    run_.Frames(static_cast<int>(HitFeedback::kAddUpSeconds * 60.0f) + 1);
    player_->TakeDamage(3);
    run_.Frames(1);
    EXPECT_EQ(NumbersShown(), 2) << "a later hit stands beside the first";

    // Hit after hit, spaced apart: the pools serve them all without growing, and all ends.
    const std::size_t pool = feedback_->numbers.size();
    for (int i = 0; i < 40; ++i) {
        player_->TakeDamage(1);
        run_.Frames(static_cast<int>(HitFeedback::kAddUpSeconds * 60.0f) + 1);
    }
    EXPECT_EQ(feedback_->numbers.size(), pool);
    run_.Frames(120);
    EXPECT_EQ(NumbersShown(), 0);
    // `plank` dates from before the first hit, so this fails if a hit during a flash makes the
    // flash material pass for the deck's own.
    EXPECT_EQ(deck_->sharedMaterial(), plank) << "a flash struck again and again still ends";
}

TEST_F(HitFeedbackScene, AnEnemyRaftThatSinksBreaksApartIntoSplinters) {
    Enemy* afloat = nullptr;
    for (Enemy* e : feedback_->enemies)
        if (e && e->gameObject().activeInHierarchy() && !afloat) afloat = e;
    ASSERT_NE(afloat, nullptr) << "the first stage has rafts on the water";
    afloat->TakeDamage(afloat->Health());
    int bursts = 0;
    // The cap of 600 frames ends the wait for a raft that never goes inactive, and the assertion
    // after it then reports that.
    for (int frame = 0; frame < 600 && afloat->gameObject().activeInHierarchy(); ++frame) run_.Frames(1);
    ASSERT_FALSE(afloat->gameObject().activeInHierarchy()) << "the raft left the water";
    run_.Frames(1);
    for (engine::ParticleSystem* p : feedback_->splinters) bursts += p->isPlaying() ? 1 : 0;
    EXPECT_GE(bursts, 1) << "splinters burst from where it was";
}

}  // namespace
