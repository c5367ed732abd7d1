// The store in the level scene built from the shipped data: what each product grants, what it
// reports and in which order, the first purchase, failures, repeated transactions and the main
// menu's offer.
#include "monetization/IAPManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/AnalyticsJournal.h"
#include "engine/Button.h"
#include "engine/PurchaseButton.h"
#include "engine/PurchaseStore.h"
#include "engine/Text.h"
#include "meta/UIController.h"
#include "monetization/IAPManagerMainMenu.h"
#include "monetization/PurchaseLedger.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"
#include "scenes/GameScenes.h"

namespace {

using engine::AnalyticsRecord;
using engine::EventParameters;
using engine::PurchaseOutcome;

// Paths of the purchase buttons in the level scene: the three gem packs carry the button on the
// pack itself, the starter packs and the two offers on a child named Buy Button.
constexpr const char* kSmall = "Canvas/Shop/Gem Packs/Small Pack";
constexpr const char* kMedium = "Canvas/Shop/Gem Packs/Medium Pack";
constexpr const char* kLarge = "Canvas/Shop/Gem Packs/Large Pack";
constexpr const char* kStarterLow = "Canvas/Shop/Gem Packs/Starter Pack Low/Buy Button";
constexpr const char* kStarterHigh = "Canvas/Shop/Gem Packs/Starter Pack High/Buy Button";
constexpr const char* kDiscount = "Canvas/Starter Offer/Buy Button";
constexpr const char* kMenuDiscount = "Canvas/Menu Offer/Buy Button";

/// The level scene of a player who has finished the training, with the store answering as told.
struct StoreRun : scenes_test::GameScenes {
    explicit StoreRun(std::optional<PurchaseOutcome> outcome = PurchaseOutcome::Completed,
                      const std::function<void(SaveState&)>& record = {})
        : GameScenes([&](SaveState& s) {
              s.didFinishTraining = true;
              s.numberOfGems = 10;
              // The test's own changes come after the defaults, so they can override them, for
              // example the 10 gems.
              if (record) record(s);
          }) {
        runtime().services().store().SetOutcome(outcome);
        EXPECT_TRUE(Load("Level"));
        Frames(1);
    }
    SaveState& Record() { return *SaveManager::instance->state; }
    /// The record as the preference store holds it now.
    SaveState Stored() {
        return *SaveManager::LoadFrom(runtime().services().preferences(), runtime().services().clock(), log());
    }
    engine::PurchaseButton& Seller(const char* path) { return Get<engine::PurchaseButton>(path); }
    /// The purchase button's own purchase, and the frames until the store's answer is heard.
    void Buy(const char* path) {
        Seller(path).Purchase();
        Frames(2);
    }
    const std::vector<AnalyticsRecord>& Events() { return runtime().services().analytics().records(); }
    // Ids in the order reported. The tests compare the whole list, so the play-time event, which
    // depends on elapsed time and not on purchases, is left out.
    std::vector<std::string> EventIds() {
        std::vector<std::string> ids;
        for (const AnalyticsRecord& r : Events())
            if (r.id != "m7tz3p") ids.push_back(r.id);  // the play-time minutes
        return ids;
    }
    // Drops what starting up and loading reported, so that a test sees the events of its own
    // purchases.
    void ClearEvents() { runtime().services().analytics().ClearRecords(); }
    UIController& Ui() { return Get<UIController>("Canvas"); }
};

struct ProductCase {
    // Used as the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* button;
    // The identifier the button carries and purchases are matched by. It is reported as sku, while
    // storeId is reported as product_id.
    const char* productId;
    const char* storeId;
    int gems;
    const char* revenue;  // null: the product reports nothing
    bool attribution;     // also the attribution service's purchase event (the shop's form)
};

class ProductTable : public testing::TestWithParam<ProductCase> {};

TEST_P(ProductTable, GrantsSavesAtOnceAndReportsInTheServicesOwnOrders) {
    const ProductCase& c = GetParam();
    StoreRun run(PurchaseOutcome::Completed, [](SaveState& s) {
        s.numOfCompLevels = 4;
        s.minutesSpent = 7;
    });
    EXPECT_EQ(run.Seller(c.button).productId, c.productId);
    run.ClearEvents();
    run.Buy(c.button);

    // For the small pack, 10 + 160 gives 170 in the live record, on the label and in the saved
    // record.
    EXPECT_EQ(run.Record().numberOfGems, 10 + c.gems);
    EXPECT_EQ(run.Ui().gemsTexts[0]->text(), std::to_string(10 + c.gems));
    // No pause or scene change lies between the purchase and this read, so the purchase itself has
    // to save.
    const SaveState stored = run.Stored();
    EXPECT_EQ(stored.numberOfGems, 10 + c.gems) << "saved right after the grant";
    ASSERT_EQ(run.runtime().services().store().asked().size(), 1u);
    const std::string ledger = run.runtime().services().preferences().GetString(PurchaseLedger::kKey);
    EXPECT_NE(ledger.find("test-"), std::string::npos) << "the transaction is noted with the grant";

    // Both starter packs end here: they grant 120 gems but send no event, and the first-purchase
    // flag stays free for a later product.
    if (!c.revenue) {
        EXPECT_TRUE(run.EventIds().empty());
        EXPECT_FALSE(run.Record().didMakeFirstPurchase) << "no event, so no first purchase reported";
        return;
    }
    auto installs = run.runtime().services().analytics().Find("install-attribution", "af_purchase");
    ASSERT_EQ(installs.size(), 1u);
    // Index 5 is transaction_id in this service's order. The id is made during the run, so it is
    // taken from the report, checked by its prefix here and compared with the one in the
    // attribution report below.
    const std::string transaction = installs[0].parameters.at(5).second;
    EXPECT_EQ(transaction.rfind("test-", 0), 0u);
    // The parameters are compared in order: here time comes before transaction_id and level is
    // last, while the attribution report below ends with level and then time.
    EXPECT_EQ(installs[0].parameters, (EventParameters{{"currency", "USD"},
                                                       {"revenue", c.revenue},
                                                       {"sku", c.productId},
                                                       {"product_id", c.storeId},
                                                       {"time", "7"},
                                                       {"transaction_id", transaction},
                                                       {"level", "4"}}));
    auto purchases = run.runtime().services().analytics().Find("attribution", "k2vq9d");
    if (c.attribution) {
        ASSERT_EQ(purchases.size(), 1u);
        EXPECT_EQ(purchases[0].parameters, (EventParameters{{"currency", "USD"},
                                                            {"revenue", c.revenue},
                                                            {"sku", c.productId},
                                                            {"product_id", c.storeId},
                                                            {"transaction_id", transaction},
                                                            {"level", "4"},
                                                            {"time", "7"}}));
        // The install report goes out first, then the attribution purchase, then the
        // first-purchase event, which carries just the minutes played.
        EXPECT_EQ(run.EventIds(), (std::vector<std::string>{"af_purchase", "k2vq9d", "f5ka0s"}));
        EXPECT_EQ(run.Events().back().parameters, (EventParameters{{"time", "7"}}));
    } else {
        // The menu's offer sends no attribution purchase and marks a first purchase with an id of
        // its own.
        EXPECT_TRUE(purchases.empty());
        EXPECT_EQ(run.EventIds(), (std::vector<std::string>{"af_purchase", "unique_pu"}));
        EXPECT_EQ(run.Events().back().parameters, (EventParameters{{"", ""}}));
    }
    EXPECT_TRUE(stored.didMakeFirstPurchase) << "the first purchase's flag is saved with it";
}

// Seven products, one test for each. The special discount's identifier ends in a space that
// belongs to it. It and the menu's discount both grant 250 gems for 0.99, but they have different
// identifiers and report in different forms.
INSTANTIATE_TEST_SUITE_P(
    EveryProduct, ProductTable,
    testing::Values(
        ProductCase{"SmallPack", kSmall, "kvol_skiffmelee_small_pack_gems", "kvol.skiffmelee.gems.small", 160,
                    "2.99", true},
        ProductCase{"MediumPack", kMedium, "kvol_skiffmelee_medium_pack_gems", "kvol.skiffmelee.gems.medium",
                    500, "5.99", true},
        ProductCase{"LargePack", kLarge, "kvol_skiffmelee_large_pack_gems", "kvol.skiffmelee.gems.large", 1200,
                    "11.99", true},
        ProductCase{"SpecialDiscount", kDiscount, "kvol_skiffmelee_special_discount ",
                    "kvol.skiffmelee.discount", 250, "0.99", true},
        ProductCase{"StarterPack", kStarterLow, "kvol_starter_pack_special_offer", "kvol.skiffmelee.starter", 120,
                    nullptr, false},
        ProductCase{"StarterPackFullPrice", kStarterHigh, "kvol_skiffmelee_original_price",
                    "kvol.skiffmelee.starter.full", 120, nullptr, false},
        ProductCase{"MenuDiscount", kMenuDiscount, "kvol_skiffmelee_starter_pack_discount",
                    "kvol.skiffmelee.menu.discount", 250, "0.99", false}),
    [](const testing::TestParamInfo<ProductCase>& info) { return std::string(info.param.name); });

TEST(IAPManager, TheShopsButtonsBuyWhatTheyShowAndTheShopShowsTheStarterPackAtItsOfferPrice) {
    StoreRun run;
    run.Get<engine::Button>("Canvas/Main Menu/Shop Button").Click();
    EXPECT_TRUE(run.Object("Canvas/Shop/Gem Packs/Starter Pack Low").activeSelf());
    EXPECT_FALSE(run.Object("Canvas/Shop/Gem Packs/Starter Pack High").activeSelf());
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Shop/Gem Packs/Starter Pack Low/Gems Offer").text(), "+120");
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Shop/Gem Packs/Large Pack/Label").text(), "1200  $11.99");
    EXPECT_TRUE(run.Ui().specialDiscountButton->interactable());
    ASSERT_TRUE(run.Get<engine::Button>(kLarge).Click());
    run.Frames(2);
    EXPECT_EQ(run.Record().numberOfGems, 1210);
}

TEST(IAPManager, TheStarterPackShowsItsGrantAndTurnsTheOfferButtonOff) {
    StoreRun run;
    run.Buy(kStarterLow);
    EXPECT_EQ(run.Ui().starterNumberOfGemsText->text(), "+120");
    EXPECT_TRUE(run.Ui().gemsPanel->activeSelf());
    EXPECT_FALSE(run.Ui().specialDiscountButton->interactable());
}

TEST(IAPManager, TheDiscountBringsTheMenuBackAfterAGrantAndAfterAFailureOnly) {
    for (auto outcome : {PurchaseOutcome::Completed, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        StoreRun run(outcome);
        engine::GameObject& menu = run.Object("Canvas/Main Menu");
        menu.SetActive(false);
        // The pack is bought while the menu is still off. After the discount has turned the menu
        // on, this check could no longer tell whether the pack had touched it.
        run.Buy(kLarge);
        EXPECT_FALSE(menu.activeSelf()) << "a gem pack leaves the menu alone";
        run.Buy(kDiscount);
        EXPECT_TRUE(menu.activeSelf()) << engine::PurchaseOutcomeName(outcome);
    }
}

TEST(IAPManager, AFailedOrCancelledPurchaseGrantsNothingAndReportsNothing) {
    for (auto outcome : {PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        StoreRun run(outcome);
        run.ClearEvents();
        for (const char* b : {kSmall, kMedium, kLarge, kDiscount, kStarterLow, kStarterHigh, kMenuDiscount})
            run.Buy(b);
        // Seven requests show that the store was asked for each button, so the unchanged balance
        // below comes from the outcome and not from purchases that did not start.
        EXPECT_EQ(run.runtime().services().store().asked().size(), 7u);
        EXPECT_EQ(run.Record().numberOfGems, 10);
        EXPECT_TRUE(run.EventIds().empty());
        EXPECT_FALSE(run.Record().didMakeFirstPurchase);
        EXPECT_TRUE(run.Ui().specialDiscountButton->interactable());
    }
}

// One saved flag serves both screens: whichever sells first sends its own first-purchase event,
// f5ka0s in the shop or unique_pu in the menu, and later sales send neither.
TEST(IAPManager, TheFirstPurchaseIsReportedOnceInTheFormOfTheScreenItWasMadeOn) {
    {
        StoreRun run;
        run.ClearEvents();
        run.Buy(kSmall);
        run.Buy(kMedium);
        run.Buy(kMenuDiscount);
        EXPECT_EQ(run.EventIds(),
                  (std::vector<std::string>{"af_purchase", "k2vq9d", "f5ka0s", "af_purchase", "k2vq9d", "af_purchase"}));
    }
    {
        StoreRun run;
        run.ClearEvents();
        run.Buy(kMenuDiscount);
        run.Buy(kSmall);
        EXPECT_EQ(run.EventIds(), (std::vector<std::string>{"af_purchase", "unique_pu", "af_purchase", "k2vq9d"}));
    }
    {
        // The flag comes with the saved record, so a new run does not report a first purchase
        // again.
        StoreRun run(PurchaseOutcome::Completed, [](SaveState& s) { s.didMakeFirstPurchase = true; });
        run.ClearEvents();
        run.Buy(kSmall);
        EXPECT_EQ(run.EventIds(), (std::vector<std::string>{"af_purchase", "k2vq9d"}))
            << "a stored first purchase counts";
    }
}

TEST(IAPManager, IdentifiersMatchWholeSoTheDiscountWithoutItsSpaceAndUnknownOnesGrantNothing) {
    StoreRun run;
    run.ClearEvents();
    // Kept to show that an unknown product does not even cause a save: the stored text must be the
    // same afterwards.
    const std::string before = run.runtime().services().preferences().GetString(SaveManager::kSaveKey);
    // The first two differ from a sold product by one trailing space, missing in the first and
    // added in the second.
    for (const char* id : {"kvol_skiffmelee_special_discount", "kvol_skiffmelee_small_pack_gems ", "coins", ""})
        run.runtime().services().store().Redeliver({id, id, "test-unknown"}, run.Seller(kSmall));
    run.Frames(2);
    EXPECT_EQ(run.Record().numberOfGems, 10);
    EXPECT_TRUE(run.EventIds().empty());
    EXPECT_EQ(run.runtime().services().preferences().GetString(SaveManager::kSaveKey), before);
    EXPECT_FALSE(run.runtime().services().preferences().HasKey(PurchaseLedger::kKey));
}

TEST(IAPManager, ATransactionDeliveredAgainIsGrantedOnceAlsoAfterTheSceneIsLoadedAgain) {
    StoreRun run;
    run.ClearEvents();
    run.Buy(kLarge);
    // The transaction id is taken from the install report to build a Product that repeats the one
    // delivered before.
    const auto installs = run.runtime().services().analytics().Find("install-attribution", "af_purchase");
    ASSERT_EQ(installs.size(), 1u);
    const engine::Product bought{"kvol_skiffmelee_large_pack_gems", "kvol.skiffmelee.gems.large",
                                 installs[0].parameters.at(5).second};
    // Whichever button hears the repeat, the balance must stay at 1210. The ledger is kept in the
    // preferences, so the transaction is still known after the scene load below.
    run.runtime().services().store().Redeliver(bought, run.Seller(kLarge));
    run.runtime().services().store().Redeliver(bought, run.Seller(kMenuDiscount));  // another buyer
    run.Frames(2);
    EXPECT_EQ(run.Record().numberOfGems, 1210);
    ASSERT_TRUE(run.Load("Level"));
    run.Frames(1);
    // Seller looks the button up again, since the scene load has replaced the earlier one.
    run.runtime().services().store().Redeliver(bought, run.Seller(kLarge));
    run.Frames(2);
    EXPECT_EQ(run.Record().numberOfGems, 1210);
    EXPECT_EQ(run.EventIds(), (std::vector<std::string>{"af_purchase", "k2vq9d", "f5ka0s"}));
    // 1210 + 1200 gives 2410: repeats are told apart by transaction, not by product.
    run.Buy(kLarge);  // a new purchase is a new transaction
    EXPECT_EQ(run.Record().numberOfGems, 2410);
}

TEST(IAPManagerMainMenu, TheOfferTakesTheMenusPlaceFromTwoCompletedLevels) {
    for (int levels : {0, 1, 2, 3}) {
        StoreRun run(PurchaseOutcome::Completed, [&](SaveState& s) { s.numOfCompLevels = levels; });
        // Two completed levels is the boundary: 0 and 1 show the menu with its offer button, 2 and
        // 3 show the offer in place of both.
        const bool offered = levels >= 2;
        EXPECT_EQ(run.Object("Canvas/Menu Offer").activeSelf(), offered) << levels;
        EXPECT_EQ(run.Object("Canvas/Main Menu").activeSelf(), !offered) << levels;
        EXPECT_EQ(run.Object("Canvas/Main Menu/Menu Offer Button").activeSelf(), !offered) << levels;
    }
}

TEST(IAPManagerMainMenu, AnAnswerBringsTheMenuBackAtOnceAndClosesTheOfferHalfASecondLater) {
    for (auto outcome : {PurchaseOutcome::Completed, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        StoreRun run(outcome, [](SaveState& s) { s.numOfCompLevels = 2; });
        engine::GameObject& offer = run.Object("Canvas/Menu Offer");
        ASSERT_TRUE(offer.activeSelf());
        run.Get<engine::Button>(kMenuDiscount).Click();
        run.Frames(2);
        EXPECT_TRUE(run.Object("Canvas/Main Menu").activeSelf());
        EXPECT_TRUE(run.Object("Canvas/Main Menu/Menu Offer Button").activeSelf());
        // At 60 frames a second the half second is 30 frames. The first check falls 22 frames
        // after the click and the second 42 frames after it, one on either side.
        run.Frames(20);
        EXPECT_TRUE(offer.activeSelf()) << "still there a third of a second later";
        run.Frames(20);
        EXPECT_FALSE(offer.activeSelf()) << engine::PurchaseOutcomeName(outcome);
        // A completed purchase gives 10 + 250 = 260, the other outcomes leave 10; the offer closes
        // in the same way for all three.
        EXPECT_EQ(run.Record().numberOfGems, outcome == PurchaseOutcome::Completed ? 260 : 10);
    }
}

TEST(IAPManagerMainMenu, ItsOfferClosesWithoutBuyingAndOpensAgainFromTheMenu) {
    StoreRun run(PurchaseOutcome::Completed, [](SaveState& s) { s.numOfCompLevels = 2; });
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Menu Offer/Close Button").Click());
    // No frame runs between the click and these checks, so closing by hand takes effect at once,
    // without the half-second wait that follows the store's answer.
    EXPECT_FALSE(run.Object("Canvas/Menu Offer").activeSelf());
    EXPECT_TRUE(run.Object("Canvas/Main Menu").activeSelf());
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Menu Offer Button").Click());
    EXPECT_TRUE(run.Object("Canvas/Menu Offer").activeSelf());
    EXPECT_TRUE(run.runtime().services().store().asked().empty());
}

}  // namespace
