/*
 * Runs the card screen, the upgrade panels and the menu's collection and settings screens in a
 * scene fixture, and checks what the player would see and what the record holds. A test that needs
 * a certain record passes a callback that edits the SaveState, then activates a screen, steps a
 * frame so that the cards fill in, and clicks buttons found by their path. record() is the live
 * state, which an upgrade changes at once, while Stored() is what was last saved. For the upgrade
 * panels, LookOf reads the widgets into a CardLook and ExpectLook compares it with the wanted one.
 */
#include "meta/CardsController.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/MetaScene.h"
#include "engine/PreferenceStore.h"
#include "meta/UpgradeCard.h"

namespace {

using fixtures::MetaScene;

// What an upgrade panel (or a small card) shows.
struct CardLook {
    // Cards held over cards needed for the next step, or "MAX" when no step is left. The held
    // count is not cut down to the needed one, so "12/5" is possible.
    std::string cards;  // "5/5"
    bool sufficient;
    std::string level;
    std::string price;  // the panel's only
    bool red;           // the price
    bool usable;        // the upgrade button
    std::string current, next;
};

// Reads the widgets themselves, not the controller's numbers. A small card has no price text, so
// price, red and usable stay unfilled for it, which is why ExpectLook compares them only when
// there is one. The two markers must differ: both on or both off is a failure whatever look is
// wanted.
CardLook LookOf(const UpgradeCard& c) {
    CardLook l;
    l.cards = c.percentOfCardsText->text();
    l.sufficient = c.sufficientCards->activeSelf();
    EXPECT_NE(c.sufficientCards->activeSelf(), c.insufficientCards->activeSelf()) << "exactly one marker";
    l.level = c.levelText->text();
    if (c.priceText) {
        l.price = c.priceText->text();
        // Red is recognised by a green part of exactly zero, so any other price colour must keep
        // some green in it.
        l.red = c.priceText->color().g == 0.0f;
        l.usable = c.upgradeButton->interactable();
    }
    if (c.currentPercent) l.current = c.currentPercent->text();
    if (c.nextPercent) l.next = c.nextPercent->text();
    return l;
}

void ExpectLook(const UpgradeCard& c, const CardLook& want) {
    const CardLook got = LookOf(c);
    EXPECT_EQ(got.cards, want.cards);
    EXPECT_EQ(got.sufficient, want.sufficient);
    EXPECT_EQ(got.level, want.level);
    if (c.priceText) {
        EXPECT_EQ(got.price, want.price);
        EXPECT_EQ(got.red, want.red);
        EXPECT_EQ(got.usable, want.usable);
        EXPECT_EQ(got.current, want.current);
        EXPECT_EQ(got.next, want.next);
    }
}

// The screen opened: the unlocked kinds' cards in kind order, the rest hidden; "n/7".
struct ShownCase {
    int unlocked;
    int shown;  // the first `shown` cards show
    const char* found;
};

class CardScreenShows : public testing::TestWithParam<ShownCase> {};

TEST_P(CardScreenShows, TheUnlockedKindsInTheirOrder) {
    const ShownCase& c = GetParam();
    MetaScene s([&](SaveState& r) {
        r.numberOfCardsUnlocked = c.unlocked;
        r.numberOfCoins = 321;
    });
    s.m.cardScreen->SetActive(true);
    s.Frames(1);  // the cards fill in on the next frame
    // Stops the test on a wrong count, because the loop below indexes seven cards without a check.
    ASSERT_EQ(s.m.cards->cards.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.m.cards->cards[static_cast<std::size_t>(i)]->activeSelf(), i < c.shown) << "card " << i;
    EXPECT_EQ(s.m.cards->foundText->text(), c.found);
    EXPECT_EQ(s.m.cards->coinstext->text(), "321");
    // With no kind unlocked the first card is hidden and its text is not looked at. The level
    // shown is one above the stored one: a record at level 0 reads "LEVEL 1".
    if (c.shown > 0) {
        EXPECT_EQ(s.TextOf("Canvas/Card Screen/Card 1/Level Text"), "LEVEL 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Unlocked, CardScreenShows,
                         testing::Values(ShownCase{0, 0, "0/7"}, ShownCase{2, 2, "2/7"}, ShownCase{7, 7, "7/7"},
                                         // A stored count past the seven kinds reads as seven.
                                         ShownCase{9, 7, "7/7"}));

TEST(CardScreen, TheKindsTypeNamesFollowTheirIndex) {
    const char* names[] = {"Green", "Fan", "Magnet", "Blue", "Tower", "Tent", "Red", "Red", "Red"};
    // Indexes 0 to 6 are the seven kinds. Past them, and below zero, the lookup falls back to
    // "Red", the name of the last kind, and does not fail.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(CardsController::GetCorrespondingType(i), names[i]) << i;
    EXPECT_EQ(CardsController::GetCorrespondingType(-1), "Red");
}

// The fan's upgrade panel for cards, coins and level held: what it shows and whether the
// button is usable.
struct PanelCase {
    const char* what;
    int level, cards, coins;
    CardLook look;
};

class UpgradePanelShows : public testing::TestWithParam<PanelCase> {};

TEST_P(UpgradePanelShows, CardsPriceAndButton) {
    const PanelCase& c = GetParam();
    MetaScene s([&](SaveState& r) {
        r.numberOfCardsUnlocked = 7;
        r.fanLevel = c.level;
        r.numberOfFanCards = c.cards;
        r.numberOfCoins = c.coins;
    });
    s.m.cardScreen->SetActive(true);
    s.Frames(1);
    // Card 2 is the fan's, since the cards stand in kind order and Fan has index 1.
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Card Screen/Card 2").Click());
    EXPECT_TRUE(s.Object("Canvas/Upgrade Panel 2").activeSelf());
    EXPECT_FALSE(s.m.cardScreen->activeSelf()) << "the panel takes the screen's place";
    ExpectLook(*s.m.cards->fanUpgradeCard, c.look);
}

// The button needs both cards and coins, while the price's colour depends on the coins alone. At
// level 0 the step costs 5 cards and 100 coins: 99 coins give a red price and 4 cards a white one,
// and the button is off in both cases. The percentage is 5 for each level shown, so stored level 3
// reads "LEVEL 4" with 20% now and 25% next.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradePanelShows,
    testing::Values(
        PanelCase{"enough of both", 0, 5, 100, {"5/5", true, "LEVEL 1", "100", false, true, "5%", "10%"}},
        PanelCase{"a coin short", 0, 5, 99, {"5/5", true, "LEVEL 1", "100", true, false, "5%", "10%"}},
        PanelCase{"a card short", 0, 4, 500, {"4/5", false, "LEVEL 1", "100", false, false, "5%", "10%"}},
        PanelCase{"more cards than needed", 0, 12, 0, {"12/5", true, "LEVEL 1", "100", true, false, "5%", "10%"}},
        PanelCase{"the next step's costs", 3, 100, 500, {"100/100", true, "LEVEL 4", "500", false, true, "20%", "25%"}},
        // The card table has six steps: level 6 is as high as a kind goes.
        PanelCase{"the highest level", 6, 40, 5000, {"MAX", true, "LEVEL 7", "MAX", false, false, "35%", "MAX"}}),
    [](const testing::TestParamInfo<PanelCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "the next
        // step's costs" becomes "the_next_step_s_costs". Another kind of punctuation in a new case
        // needs its own replacement here.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '\'') ch = '_';
        return name;
    });

TEST(CardScreen, ASmallCardWithMoreCardsThanNeededShowsAFullBar) {
    MetaScene s([](SaveState& r) {
        r.numberOfCardsUnlocked = 1;
        r.numberOfGreenCards = 12;
    });
    s.m.cardScreen->SetActive(true);
    s.Frames(1);
    const UpgradeCard& green = *s.m.cards->cards[0]->GetComponent<UpgradeCard>();
    EXPECT_EQ(green.percentOfCardsText->text(), "12/5");
    // 12 of 5 would be 2.4, so the fill is held at 1 while the text keeps the real count.
    EXPECT_FLOAT_EQ(green.percentOfCardsBar->fillAmount(), 1.0f);
    EXPECT_TRUE(green.sufficientCards->activeSelf());
}

TEST(CardScreen, ARecordWithShorterCostTablesEndsTheKindsLevelsThereWithoutReadingPastThem) {
    // A stored record keeps the tables it was written with, however long.
    MetaScene s([](SaveState& r) {
        r.numberOfCardsUnlocked = 1;
        // The shorter table decides. Level 2 still has a coin cost, 300, but no third card cost,
        // so level 2 is the end for this record. The 50 cards and 1000 coins set below would pay
        // for any step listed, so only the end of the table can stop the upgrade.
        r.numberOfCardsRequired = {5, 10};
        r.numberOfCoinsRequired = {100, 200, 300};
        r.greenLevel = 2;
        r.numberOfGreenCards = 50;
        r.numberOfCoins = 1000;
    });
    s.m.cardScreen->SetActive(true);
    s.Frames(1);
    EXPECT_EQ(s.TextOf("Canvas/Card Screen/Card 1/Cards Bar Back/Cards Bar/Cards Text"), "MAX");
    s.m.cards->ActivateGreenUpgradePanel();
    EXPECT_FALSE(s.m.cards->greenUpgradeCard->upgradeButton->interactable());
    s.m.cards->UpgradeGreenCard();  // by name, past the button: nothing happens
    EXPECT_EQ(s.record().greenLevel, 2);
    EXPECT_EQ(s.record().numberOfGreenCards, 50);
    EXPECT_EQ(s.record().numberOfCoins, 1000);
}

TEST(CardScreen, AnUpgradeSpendsCoinsThenCardsRaisesTheLevelAndRefreshesWhatShows) {
    MetaScene s([](SaveState& r) {
        // The first step costs 5 cards and 100 coins, so this record pays for exactly one upgrade
        // and keeps 2 cards.
        r.numberOfCardsUnlocked = 2;
        r.numberOfFanCards = 7;
        r.numberOfCoins = 100;
    });
    s.m.cardScreen->SetActive(true);
    s.Frames(1);
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Card Screen/Card 2").Click());
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Upgrade Panel 2/Upgrade Button").Click());
    EXPECT_EQ(s.record().numberOfCoins, 0);
    EXPECT_EQ(s.record().numberOfFanCards, 2) << "the surplus stays";
    EXPECT_EQ(s.record().fanLevel, 1);
    // The panel stays open with the next step's costs; the small card follows.
    EXPECT_TRUE(s.Object("Canvas/Upgrade Panel 2").activeSelf());
    // At stored level 1 the next step costs 10 cards and 200 coins. With 2 cards and no coins left
    // both are short, so the price is red and the button off.
    ExpectLook(*s.m.cards->fanUpgradeCard, {"2/10", false, "LEVEL 2", "200", true, false, "10%", "15%"});
    EXPECT_EQ(s.TextOf("Canvas/Card Screen/Card 2/Level Text"), "LEVEL 2");
    // The UI's coin texts, the card screen's among them.
    EXPECT_EQ(s.m.cards->coinstext->text(), "0");
    // back() on an empty list is undefined, so the test must stop here if no event came. The event
    // names the level as it is shown, 2, while the record holds 1.
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.back(), "kind upgraded: Fan to level 2");
    // Closing the panel brings the screen back, refreshed.
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Upgrade Panel 2/Close Button").Click());
    EXPECT_TRUE(s.m.cardScreen->activeSelf());
    EXPECT_FALSE(s.Object("Canvas/Upgrade Panel 2").activeSelf());
    // Only the next save point stores it: the chest screen's close, a won level, a pause.
    EXPECT_EQ(s.Stored().fanLevel, 0);
}

}  // namespace

namespace {

// Four unlocked kinds are the first four in kind order: Green, Fan, Magnet and Blue. The weapons
// screen therefore shows Green and Blue as open and Red as locked, and the pieces screen opens Fan
// and Magnet but not Tower and Tent.
TEST(Collections, TheMenusWeaponsAndPiecesScreensUnlockTheKindsTheLevelsUnlocked) {
    fixtures::MetaScene s([](SaveState& r) { r.numberOfCardsUnlocked = 4; });
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Main Menu/Weapons Button").Click());
    EXPECT_FALSE(s.m.mainMenu->activeSelf()) << "the screen takes the menu's place";
    const struct {
        const char* path;
        bool unlocked;
    } icons[] = {{"Canvas/Weapons Screen/Green", true}, {"Canvas/Weapons Screen/Blue", true},
                 {"Canvas/Weapons Screen/Red", false}};
    for (const auto& i : icons) {
        EXPECT_EQ(s.Get<engine::Image>(std::string(i.path) + "/Lock").sprite(), i.unlocked ? "Check" : "Lock") << i.path;
        // A locked kind hides its picture behind the lock sprite too, so the picture must differ
        // from "Lock" exactly when the kind is unlocked.
        EXPECT_EQ(s.Get<engine::Image>(std::string(i.path) + "/Picture").sprite() != "Lock", i.unlocked) << i.path;
    }
    // The first screen took the menu's place, so go back to the menu before using its next button.
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Weapons Screen/Back Button").Click());
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Main Menu/Objects Button").Click());
    const struct {
        const char* path;
        bool unlocked;
    } pieces[] = {{"Canvas/Objects Screen/Fan", true},
                  {"Canvas/Objects Screen/Magnet", true},
                  {"Canvas/Objects Screen/Tower", false},
                  {"Canvas/Objects Screen/Tent", false}};
    for (const auto& i : pieces)
        EXPECT_EQ(s.Get<engine::Image>(std::string(i.path) + "/Lock").sprite(), i.unlocked ? "Check" : "Lock") << i.path;
}

}  // namespace

namespace {

TEST(Settings, TheMenusSwitchesKeepTheirChoiceInTheStoreTheFrontEndReads) {
    fixtures::MetaScene s;
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Main Menu/Settings Button").Click());
    engine::Button& sound = s.Get<engine::Button>("Canvas/Settings Panel/Sound Button");
    engine::Button& haptics = s.Get<engine::Button>("Canvas/Settings Panel/Haptics Button");
    // Nothing has been chosen yet, so both switches start as on.
    EXPECT_EQ(s.TextOf("Canvas/Settings Panel/Sound Button/Label"), "SOUND: ON");
    EXPECT_EQ(s.TextOf("Canvas/Settings Panel/Haptics Button/Label"), "HAPTICS: ON");
    ASSERT_TRUE(sound.Click());
    ASSERT_TRUE(haptics.Click());
    engine::PreferenceStore& store = s.runtime.services().preferences();
    // The two keys run opposite ways: "1" under mute means sound off, while "0" under haptics
    // means haptics off.
    EXPECT_EQ(store.GetString("desktop.mute"), "1");
    EXPECT_EQ(store.GetString("desktop.haptics"), "0");
    EXPECT_EQ(s.TextOf("Canvas/Settings Panel/Sound Button/Label"), "SOUND: OFF");
    // The front end's key changes it back while the panel is away; the panel shows the store's.
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Settings Panel/Back Button").Click());
    // Written straight to the store, past the panel. The label is right below only if the panel
    // reads the store again when it opens; a choice remembered from the click would still say
    // "SOUND: OFF". The haptics key is left alone and keeps its "0".
    store.SetString("desktop.mute", "0");
    ASSERT_TRUE(s.Get<engine::Button>("Canvas/Main Menu/Settings Button").Click());
    EXPECT_EQ(s.TextOf("Canvas/Settings Panel/Sound Button/Label"), "SOUND: ON");
    EXPECT_EQ(s.TextOf("Canvas/Settings Panel/Haptics Button/Label"), "HAPTICS: OFF");
}

}  // namespace
