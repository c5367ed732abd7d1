/*
 * Opens chests in a scene fixture and follows their cards and coins through the draw, the reveal,
 * the summary and the save. A click on the open button and one frame put the cards into the live
 * record; the coins follow once the lid is open, and the cards are then shown one at a time by a
 * timed sequence that MoveToNextCard advances. After the last card comes the summary, and closing
 * it stores the record and resets the screen. The shop tests at the end cover paying for a chest
 * with gems. Where an exact result matters, the chest's bounds are chosen so that only one draw is
 * possible.
 */
#include "meta/ChestController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "meta/Card.h"
#include "meta/CardsController.h"
#include "meta/ChestPurchase.h"
#include "meta/CoinCard.h"
#include "meta/MetaScene.h"

namespace {

using fixtures::MetaScene;

// Path of the chest at index 0 of the scene's chests, which Open takes by default. The standard
// chest is at index 1.
const std::string kEnd = "Canvas/End Level Chest";

// One kind's part of the cards: single precision, halves to even.
struct ShareCase {
    // One weight for each kind drawn; parts holds the results in the same order.
    std::vector<int> weights;
    int maxCards;
    std::vector<int> parts;
};

class ChestSplit : public testing::TestWithParam<ShareCase> {};

TEST_P(ChestSplit, GivesEachKindItsRoundedShare) {
    const ShareCase& c = GetParam();
    int sum = 0;
    for (int w : c.weights) sum += w;
    std::vector<int> parts;
    // A kind gets maxCards * weight / sum, rounded on its own, and nothing evens out the total
    // afterwards. So the parts can add up to less or more than maxCards.
    for (int w : c.weights) parts.push_back(ChestController::Share(w, sum, c.maxCards));
    EXPECT_EQ(parts, c.parts);
}

INSTANTIATE_TEST_SUITE_P(Weights, ChestSplit,
                         testing::Values(ShareCase{{5, 5}, 5, {2, 2}},        // 2.5 each: 4 cards in all
                                         ShareCase{{5, 9}, 5, {2, 3}},        // 1.79 and 3.21
                                         ShareCase{{5, 5, 5}, 5, {2, 2, 2}},  // 1.67 each: 6 in all
                                         ShareCase{{7, 3}, 5, {4, 2}},        // 3.5 up to 4, 1.5 up to 2
                                         ShareCase{{9}, 5, {5}},              // one kind takes them all
                                         ShareCase{{5, 9, 9}, 2, {0, 1, 1}}));  // "X0" when the total is small

// Opens the chest with its button and runs the frames the slots fill in.
void Open(MetaScene& s, const std::string& chest = kEnd) {
    s.Object(chest).SetActive(true);
    s.Frames(1);
    // ASSERT_TRUE returns from this helper alone, and it compiles only in a function that returns
    // void.
    ASSERT_TRUE(s.Get<engine::Button>(chest + "/Holder/Open Button").Click());
    s.Frames(1);
}

TEST(Chest, WithOneKindUnlockedGivesItEveryCard) {
    MetaScene s([](SaveState& r) {
        r.numberOfCardsUnlocked = 1;
        r.numberOfGreenCards = 2;
    });
    Open(s);
    ChestController& chest = *s.m.chests[0];
    EXPECT_EQ(chest.activeCards.size(), 1u);
    // A single kind carries the whole weight, so its share is all five cards and rounding plays no
    // part.
    EXPECT_EQ(chest.numberOfIndividualCards, std::vector<int>{5});
    // The cards are in the record as soon as the chest is opened, before the slot is revealed: 2
    // held and 5 drawn make 7. The slot's text shows this new total, not the old one.
    EXPECT_EQ(s.record().numberOfGreenCards, 7);
    EXPECT_EQ(s.TextOf(kEnd + "/Holder/Card Holder/Slot 1/Count"), "X5");
    EXPECT_EQ(s.TextOf(kEnd + "/Holder/Card Holder/Slot 1/Name"), "GREEN TURRET");
    EXPECT_EQ(s.TextOf(kEnd + "/Holder/Card Holder/Slot 1/Cards Bar Back/Cards Bar/Cards Text"), "7/5");
    EXPECT_EQ(s.TextOf(kEnd + "/Summary Panel/Summary Slot 1/Count"), "X5");
    EXPECT_TRUE(s.Object(kEnd + "/Summary Panel/Summary Slot 1").activeSelf());
}

TEST(Chest, DrawsDifferentUnlockedKindsAndTheirCardsLandInTheRecord) {
    // The seeds vary the draw, so the checks are limits and sums that must hold for each draw, not
    // one fixed outcome.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        MetaScene s([](SaveState& r) { r.numberOfCardsUnlocked = 3; }, MetaScene::Chests(2, 4, 9), seed);
        Open(s);
        const ChestController& chest = *s.m.chests[0];
        ASSERT_GE(chest.activeCards.size(), 2u);
        // The upper bound on kinds is not itself reached: Chests(2, 4, 9) draws two or three
        // kinds.
        ASSERT_LE(chest.activeCards.size(), 3u);
        int given = 0;
        for (int n : chest.numberOfIndividualCards) given += n;
        const SaveState& r = s.record();
        // Compared with the parts actually given, not with 9, since the rounded shares need not
        // add up to it.
        EXPECT_EQ(r.numberOfGreenCards + r.numberOfFanCards + r.numberOfMagnetCards, given);
        EXPECT_EQ(r.numberOfBlueCards + r.numberOfTowerCards + r.numberOfTentCards + r.numberOfRedCards, 0)
            << "only unlocked kinds";
    }
}

// A chest with nothing to draw gives coins only, says so, and fills no slot.
struct CoinsOnlyCase {
    const char* what;
    int unlocked;
    // The number of kinds is drawn from minKinds up to, but not including, maxKinds.
    int minKinds, maxKinds;
};

class ChestCoinsOnly : public testing::TestWithParam<CoinsOnlyCase> {};

TEST_P(ChestCoinsOnly, SaysSoOnTheSummary) {
    const CoinsOnlyCase& c = GetParam();
    MetaScene s([&](SaveState& r) { r.numberOfCardsUnlocked = c.unlocked; },
                MetaScene::Chests(c.minKinds, c.maxKinds, 5, 30, 30));
    Open(s);
    s.Seconds(1.0);  // the lid, the coins, then the reveal finds no card
    EXPECT_TRUE(s.m.chests[0]->activeCards.empty());
    EXPECT_TRUE(s.Object(kEnd + "/Summary Panel").activeSelf());
    EXPECT_TRUE(s.Object(kEnd + "/Summary Panel/No Cards Note").activeSelf());
    // Both coin bounds are 30, so the amount is certain.
    EXPECT_EQ(s.record().numberOfCoins, 30);
    const SaveState& r = s.record();
    EXPECT_EQ(r.numberOfGreenCards + r.numberOfFanCards + r.numberOfMagnetCards, 0);
}

// In the second case two kinds are unlocked but the chest gives at least three. It does not fall
// back to the two it could give: it draws none.
INSTANTIATE_TEST_SUITE_P(Cases, ChestCoinsOnly,
                         testing::Values(CoinsOnlyCase{"no kind unlocked", 0, 1, 3},
                                         CoinsOnlyCase{"fewer kinds than the least the chest gives", 2, 3, 5}),
                         [](const testing::TestParamInfo<CoinsOnlyCase>& info) {
                             // The descriptions hold spaces, which a case name may not, so the
                             // names go by index. A third case needs a name of its own here, since
                             // two equal names are refused.
                             return info.index == 0 ? std::string("NoKind") : std::string("TooFewKinds");
                         });

TEST(Chest, AKindAtItsHighestLevelIsStillDrawnAndShowsItsCardsWithoutARequirement) {
    MetaScene s([](SaveState& r) {
        r.numberOfCardsUnlocked = 1;
        r.greenLevel = 6;
        r.numberOfGreenCards = 3;
    });
    Open(s);
    EXPECT_EQ(s.record().numberOfGreenCards, 8);
    const Card& card = *s.m.chests[0]->cards[0]->GetComponent<Card>();
    // 3 held and 5 drawn make 8. At level 6 no step is left to count towards, so the text is the
    // bare number, the bar is full and the marker says sufficient.
    EXPECT_EQ(card.percentOfCards->text(), "8");
    EXPECT_EQ(card.cardLevel->text(), "LEVEL 7");
    EXPECT_FLOAT_EQ(card.bar->fillAmount(), 1.0f);
    EXPECT_TRUE(card.sufficientCards->activeSelf());
}

// The reveal's two flags after each step, and the card's animator.
struct RevealState {
    // The flags together tell the phase. Disappeared and not appeared is the rest between cards,
    // neither means that a card is moving in or out, and appeared alone means that a card is shown
    // and a tap will be taken.
    bool cardsDisappeared, cardAppeared;
    int current;
};

// Copies the values, so that a whole state is compared at one moment with a single check.
RevealState StateOf(const ChestController& c) {
    return {c.didCardsDisappear, c.didCardAppear, c.currentCard};
}

// EXPECT_EQ needs this to compare two states. It must stay in the namespace of RevealState to be
// found, as must PrintTo below.
bool operator==(const RevealState& a, const RevealState& b) {
    return a.cardsDisappeared == b.cardsDisappeared && a.cardAppeared == b.cardAppeared && a.current == b.current;
}

// GoogleTest calls this for the failure message; without it a state would be printed as raw bytes.
void PrintTo(const RevealState& s, std::ostream* os) {
    *os << "{disappeared " << s.cardsDisappeared << ", appeared " << s.cardAppeared << ", slot " << s.current << "}";
}

TEST(Chest, TheRevealShowsOneCardAtATimeWithItsTimingAndIgnoresTapsWhileACardMoves) {
    // Two kinds for sure: three unlocked, from two to below three kinds.
    MetaScene s([](SaveState& r) { r.numberOfCardsUnlocked = 3; }, MetaScene::Chests(2, 3, 8));
    ChestController& chest = *s.m.chests[0];
    Open(s);
    // Both slots are read below, so a different draw has to stop the test here.
    ASSERT_EQ(chest.activeCards.size(), 2u);
    EXPECT_EQ(StateOf(chest), (RevealState{true, false, 0})) << "resting";
    engine::Animator& first = *chest.activeCards[0]->GetComponent<engine::Animator>();
    engine::Animator& second = *chest.activeCards[1]->GetComponent<engine::Animator>();

    // The lid opens, and the first card comes by itself 0.6 s after the tap.
    s.Seconds(0.5);
    EXPECT_EQ(StateOf(chest), (RevealState{true, false, 0}));
    // 0.65 s since the tap in all, just past the 0.6 s at which the first card starts.
    s.Seconds(0.15);
    EXPECT_EQ(StateOf(chest), (RevealState{false, false, 0})) << "coming in";
    // The flags have changed already; the animator is given one frame to follow them into its
    // state.
    s.Frames(1);
    EXPECT_TRUE(first.IsInState("Appear")) << first.currentStateName();
    chest.MoveToNextCard();  // a tap while it comes in
    EXPECT_EQ(StateOf(chest), (RevealState{false, false, 0})) << "ignored";
    s.Seconds(0.2);
    EXPECT_EQ(StateOf(chest), (RevealState{false, true, 0})) << "shown 0.2 s after it started";
    EXPECT_TRUE(first.IsInState("Shown"));
    s.Seconds(0.1);
    engine::Button& next = s.Get<engine::Button>(kEnd + "/Holder/Card Holder/Next Button");
    ASSERT_TRUE(next.gameObject().activeSelf()) << "the control shows once a tap is taken";

    ASSERT_TRUE(next.Click());  // hides slot 0
    // The slot number moves on at the tap itself, while slot 0 is still going out. From here it
    // names the card to come, not the one still visible.
    EXPECT_EQ(StateOf(chest), (RevealState{false, false, 1}));
    EXPECT_FALSE(next.gameObject().activeSelf()) << "until the next card is in";
    s.Frames(1);
    EXPECT_TRUE(first.IsInState("Disappear"));
    chest.MoveToNextCard();  // a tap while it goes
    EXPECT_EQ(StateOf(chest), (RevealState{false, false, 1})) << "ignored";
    s.Seconds(0.2);
    EXPECT_EQ(StateOf(chest), (RevealState{true, false, 1})) << "gone 0.2 s after the hide";
    EXPECT_TRUE(second.IsInState("Hidden"));
    s.Seconds(0.1);
    // The 0.2 s and 0.1 s steps together reach the 0.3 s at which the next card starts by itself.
    EXPECT_EQ(StateOf(chest), (RevealState{false, false, 1})) << "the next comes 0.3 s after the hide, untapped";
    s.Frames(1);
    EXPECT_TRUE(second.IsInState("Appear"));
    s.Seconds(0.2);
    EXPECT_TRUE(chest.didCardAppear);

    chest.MoveToNextCard();  // hides the last
    EXPECT_FALSE(s.Object(kEnd + "/Summary Panel").activeSelf());
    // Past the 0.3 s at which another card would start. None is left, so the summary comes
    // instead.
    s.Seconds(0.35);
    EXPECT_TRUE(s.Object(kEnd + "/Summary Panel").activeSelf()) << "after the last card, the summary";
    EXPECT_FALSE(s.Object(kEnd + "/Holder/Chest").activeSelf());
    EXPECT_FALSE(s.Object(kEnd + "/Holder/Card Holder").activeSelf());
    EXPECT_TRUE(s.Object(kEnd + "/Summary Panel/Summary Slot 1").activeSelf());
    EXPECT_TRUE(s.Object(kEnd + "/Summary Panel/Summary Slot 2").activeSelf());
}

TEST(Chest, TheCoinCardAddsItsCoinsAndShowsThemOnBothCards) {
    MetaScene s([](SaveState& r) {
        r.numberOfCardsUnlocked = 1;
        // Equal bounds of 35 make the amount certain: 10 held and 35 from the chest give 45.
        r.numberOfCoins = 10;
    },
                MetaScene::Chests(1, 3, 5, 35, 35));
    Open(s);
    // Shorter than the 0.6 s wait for the first card: the coins are added before any card is
    // shown.
    s.Seconds(0.5);  // the lid lets the coins out
    EXPECT_EQ(s.record().numberOfCoins, 45);
    EXPECT_EQ(s.m.chests[0]->coinCard->coinText->text(), "+35");
    EXPECT_EQ(s.m.chests[0]->summaryCoinCard->coinText->text(), "+35");
    EXPECT_TRUE(s.m.chests[0]->summaryCoinCard->gameObject().activeSelf());
    EXPECT_FALSE(s.Object(kEnd + "/Holder/Coin Holder/Coin Purse").activeSelf());
    EXPECT_EQ(s.m.cards->coinstext->text(), "45") << "the UI's coin texts follow";
}

TEST(Chest, ClosingSavesTheRecordAndMakesTheScreenReadyForTheNextChest) {
    MetaScene s([](SaveState& r) { r.numberOfCardsUnlocked = 2; }, MetaScene::Chests(1, 3, 5, 20, 20));
    const std::string standard = "Canvas/Standard Chest";
    Open(s, standard);
    engine::Button& next = s.Get<engine::Button>(standard + "/Holder/Card Holder/Next Button");
    // One or two kinds can be drawn, so the number of taps is not known beforehand. Tapping on
    // each frame works because taps during a movement are ignored, and the result of Click is left
    // unchecked since the button is hidden at times. The limit of 600 frames keeps a stuck reveal
    // from hanging the run; the check after the loop then reports it.
    for (int i = 0; i < 600 && !s.Object(standard + "/Summary Panel").activeSelf(); ++i) {
        next.Click();
        s.Frames(1);
    }
    ASSERT_TRUE(s.Object(standard + "/Summary Panel").activeSelf());
    // A copy, taken before the close, so that the stored record is compared with what the player
    // had at that moment.
    const SaveState live = s.record();
    // The chest's 20 coins are so far in the live record alone.
    EXPECT_NE(s.Stored().numberOfCoins, live.numberOfCoins) << "not stored before the close";
    ASSERT_TRUE(s.Get<engine::Button>(standard + "/Summary Panel/Close Button").Click());
    EXPECT_FALSE(s.Object(standard).activeSelf());
    const SaveState stored = s.Stored();
    EXPECT_EQ(stored.numberOfCoins, live.numberOfCoins);
    // With two kinds unlocked only green and fan cards can have been drawn, so their sum covers
    // the whole draw.
    EXPECT_EQ(stored.numberOfGreenCards + stored.numberOfFanCards, live.numberOfGreenCards + live.numberOfFanCards);
    // Ready again: the closed chest and its button, no summary, no filled slot.
    EXPECT_TRUE(s.Object(standard + "/Holder/Chest").activeSelf());
    EXPECT_TRUE(s.Object(standard + "/Holder/Open Button").activeSelf());
    EXPECT_TRUE(s.Object(standard + "/Holder/Coin Holder/Coin Purse").activeSelf());
    EXPECT_FALSE(s.Object(standard + "/Summary Panel").activeSelf());
    EXPECT_FALSE(s.Object(standard + "/Summary Panel/Summary Slot 1").activeSelf());
    EXPECT_FALSE(s.Object(standard + "/Holder/Card Holder/Slot 1").activeSelf());
    const ChestController& chest = *s.m.chests[1];
    EXPECT_EQ(StateOf(chest), (RevealState{true, false, 0}));
    EXPECT_TRUE(chest.activeCards.empty());
    // And a second chest opens as the first did.
    Open(s, standard);
    // The list was empty after the close, so whatever it holds now comes from the second opening.
    EXPECT_GE(chest.activeCards.size(), 1u);
}

// A chest button of the shop: red and off below its price, white and usable from it.
struct PriceCase {
    int gems;
    bool red, usable;
};

class ChestPrice : public testing::TestWithParam<PriceCase> {};

TEST_P(ChestPrice, FollowsTheBalanceWhenTheShopOpens) {
    const PriceCase& c = GetParam();
    MetaScene s([&](SaveState& r) { r.numberOfGems = c.gems; });
    // The button is set as the shop is activated; no frame has to pass before the checks.
    s.m.shop->SetActive(true);
    const ChestPurchase& rare = *s.m.rareChest;
    EXPECT_EQ(rare.priceText->text(), "230");
    // The price itself is enough: at 230 gems the text is no longer red and the button works, at
    // 229 neither holds.
    EXPECT_EQ(rare.priceText->color().g == 0.0f, c.red);
    EXPECT_EQ(rare.buyButton->interactable(), c.usable);
}

INSTANTIATE_TEST_SUITE_P(Gems, ChestPrice,
                         testing::Values(PriceCase{229, true, false}, PriceCase{230, false, true},
                                         PriceCase{1000, false, true}));

TEST(ChestPurchase, ABoughtChestOpensAndTakesItsPriceOnceAndTheBalanceCannotGoBelowZero) {
    MetaScene s([](SaveState& r) { r.numberOfGems = 300; });
    s.m.shop->SetActive(true);
    ASSERT_TRUE(s.m.rareChest->buyButton->Click());
    EXPECT_TRUE(s.Object("Canvas/Rare Chest").activeSelf());
    // 300 less the price of 230 leaves 70, and the shop's own text follows in the same call.
    EXPECT_EQ(s.record().numberOfGems, 70);
    EXPECT_EQ(s.TextOf("Canvas/Shop/Gems Text"), "70");
    // The button was white when the shop opened; a second tap must not buy on credit.
    s.m.rareChest->BuyChest();
    EXPECT_EQ(s.record().numberOfGems, 70);
    EXPECT_FALSE(s.m.rareChest->buyButton->interactable());
}

}  // namespace
