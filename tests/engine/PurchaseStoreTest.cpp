/*
 * Exercises the purchase store with a small hand-made catalogue. A purchase is requested for a
 * listener, its answer is held back, and Advance delivers it to the listener, which turns it into
 * text for the tests to compare. The outcome comes from a setting, from an override set by the
 * test, or from a decision on a sheet. A buyer is answered only while registered, so tests keep
 * its ticket in scope until the answer is due. The last test reads catalogues from a temporary
 * file instead.
 */
#include "engine/PurchaseStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace {

// One step of a 60 Hz frame. A decided answer is due at the next Advance whatever its length, so a
// single step is enough to hear it.
constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;

// Writes every answer as one line, so a test compares the whole sequence.
struct Buyer final : engine::PurchaseListener {
    std::vector<std::string> heard;
    // Kept beside the text because the transaction identifier is not part of the heard line, and
    // tests compare and redeliver it.
    std::vector<engine::Product> completed;
    void OnPurchaseComplete(const engine::Product& p) override {
        heard.push_back("complete " + p.id + "|" + p.storeSpecificId);
        completed.push_back(p);
    }
    void OnPurchaseFailure(const engine::Product& p, engine::PurchaseFailureReason r) override {
        heard.push_back("failure " + p.id + "|" + std::string(engine::PurchaseFailureReasonName(r)));
    }
};

std::vector<engine::CatalogueProduct> SmallCatalogue() {
    // The second identifier ends in a space, so a lookup of "discount" without it has to miss.
    return {{"gems", "store.gems", "Gems", "$1.00"}, {"discount ", "discount ", "Discount", "$0.50"}};
}

// Members are built in this order and destroyed in reverse: the store is made from the three
// before it, and the ticket ends first, while the buyer and the store both still exist.
struct PurchaseStoreTest : testing::Test {
    engine::Log log;
    engine::Settings settings;
    engine::PreferenceStore preferences;
    engine::PurchaseStore store{log, settings, preferences, 1};
    Buyer buyer;
    engine::PurchaseStore::Ticket ticket = store.Register(buyer);
    PurchaseStoreTest() {
        log.SetSink({});
        store.SetCatalogue(SmallCatalogue());
    }
};

TEST_F(PurchaseStoreTest, AnswersAtTheNextFrameByTheOutcomeOfTestSettingOrDefault) {
    struct Case {
        const char* setting;  // null: no setting
        std::optional<engine::PurchaseOutcome> forced;
        const char* heard;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, "complete gems|store.gems"},
        {"completed", std::nullopt, "complete gems|store.gems"},
        {"cancelled", std::nullopt, "failure gems|cancelled by the buyer"},
        {"failed", std::nullopt, "failure gems|payment declined"},
        {"nonsense", std::nullopt, "complete gems|store.gems"},
        {"failed", engine::PurchaseOutcome::Completed, "complete gems|store.gems"},
        {nullptr, engine::PurchaseOutcome::Cancelled, "failure gems|cancelled by the buyer"},
    };
    // Each case has its own settings, preferences and store, so neither an override nor stored
    // state carries over from the case before.
    for (const Case& c : cases) {
        engine::Log caseLog;
        caseLog.SetSink({});
        engine::Settings caseSettings;
        // A null leaves the key unset, which is not the same input as an unknown text. Both end in
        // a completion.
        if (c.setting) caseSettings.SetString("purchases.result", c.setting);
        engine::PreferenceStore prefs;
        engine::PurchaseStore s(caseLog, caseSettings, prefs, 1);
        s.SetCatalogue(SmallCatalogue());
        // An empty optional leaves the choice to the setting. A value wins over it: "failed" with
        // a forced Completed still completes.
        s.SetOutcome(c.forced);
        Buyer b;
        // The ticket is declared after the buyer, so it ends before the buyer does.
        auto t = s.Register(b);
        s.Purchase("gems", b);
        EXPECT_TRUE(b.heard.empty()) << "nothing is heard inside the caller's own call";
        s.Advance(kFrame);
        EXPECT_EQ(b.heard, std::vector<std::string>{c.heard}) << (c.setting ? c.setting : "no setting");
        EXPECT_FALSE(s.isBusy());
    }
}

TEST_F(PurchaseStoreTest, MatchesProductsByTheWholeIdentifierAndRefusesASecondPurchaseWhileOneWaits) {
    // From here a purchase of a known product waits on a sheet until Decide, instead of being
    // answered at the next frame.
    store.AskPerson(true);
    store.Purchase("discount", buyer);  // without the trailing space: another product
    store.Advance(kFrame);
    // The refusal arrives without any Decide call, even though a person is to be asked.
    EXPECT_EQ(buyer.heard, std::vector<std::string>{"failure discount|product unavailable"});
    store.Purchase("discount ", buyer);
    ASSERT_NE(store.sheet(), nullptr);
    EXPECT_EQ(store.sheet()->product.price, "$0.50");
    // The second request fails by itself and neither replaces nor cancels the sheet of the first.
    store.Purchase("gems", buyer);
    store.Advance(kFrame);
    EXPECT_EQ(buyer.heard.back(), "failure gems|another purchase is pending");
    ASSERT_NE(store.sheet(), nullptr) << "the first purchase still waits for the person";
    store.Advance(10 * engine::kTicksPerSecond);
    EXPECT_EQ(buyer.heard.size(), 2u) << "a sheet waits as long as the person takes";
    // Decide closes the sheet at once, but the buyer still hears the answer only at the next
    // Advance.
    store.Decide(engine::PurchaseOutcome::Completed);
    EXPECT_EQ(store.sheet(), nullptr);
    store.Advance(kFrame);
    EXPECT_EQ(buyer.heard.back(), "complete discount |discount ");
    store.Decide(engine::PurchaseOutcome::Cancelled);  // no sheet: nothing
    store.Advance(kFrame);
    EXPECT_EQ(buyer.heard.size(), 3u);
}

TEST_F(PurchaseStoreTest, TransactionIdentifiersAreUniqueInTheFolderAndRepeatForTheSeedFromAFreshOne) {
    // Makes n purchases in a new store and returns their transaction identifiers. Only the
    // preferences outlive the call, so they are the one place where a later call with the same
    // seed can learn of earlier purchases.
    auto ids = [](engine::PreferenceStore& prefs, std::uint64_t seed, int n) {
        engine::Log l;
        l.SetSink({});
        engine::Settings none;
        engine::PurchaseStore s(l, none, prefs, seed);
        s.SetCatalogue(SmallCatalogue());
        Buyer b;
        auto t = s.Register(b);
        for (int i = 0; i < n; ++i) {
            s.Purchase("gems", b);
            s.Advance(kFrame);
        }
        std::vector<std::string> out;
        for (const auto& p : b.completed) out.push_back(p.transactionId);
        return out;
    };
    engine::PreferenceStore a, b, c;
    const auto first = ids(a, 7, 3);
    EXPECT_EQ(first, ids(b, 7, 3)) << "the same seed from a fresh folder";
    EXPECT_NE(first, ids(c, 8, 3)) << "another seed";
    const auto later = ids(a, 7, 3);  // the same folder and seed again: a later run
    std::set<std::string> all(first.begin(), first.end());
    all.insert(later.begin(), later.end());
    // Three identifiers from each run. Any repeat within a run or between the two would leave the
    // set smaller than 6.
    EXPECT_EQ(all.size(), 6u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(first[0].rfind("test-", 0), 0u) << first[0];
}

TEST_F(PurchaseStoreTest, ABuyerThatGoesAwayIsNeverAnsweredAndItsPurchaseIsWithdrawn) {
    store.AskPerson(true);
    {
        Buyer gone;
        // Declared after the buyer and so destroyed before it: the registration ends while the
        // buyer can still be reached.
        auto t = store.Register(gone);
        store.Purchase("gems", gone);
        ASSERT_NE(store.sheet(), nullptr);
    }
    // The end of the registration took the waiting purchase with it, so the sheet does not keep
    // the store busy for later buyers.
    EXPECT_EQ(store.sheet(), nullptr);
    EXPECT_FALSE(store.isBusy());
    {
        Buyer gone;
        auto t = store.Register(gone);
        store.SetOutcome(engine::PurchaseOutcome::Completed);
        store.Purchase("gems", gone);
    }
    store.Advance(kFrame);  // would call the gone buyer
    Buyer stranger;
    store.Purchase("gems", stranger);  // never registered
    store.Advance(kFrame);
    EXPECT_TRUE(stranger.heard.empty());
}

TEST_F(PurchaseStoreTest, RedeliversACompletionWithItsTransaction) {
    store.Purchase("gems", buyer);
    store.Advance(kFrame);
    ASSERT_EQ(buyer.completed.size(), 1u);
    // The repeat takes the same path through Advance as a first answer. Its unchanged transaction
    // identifier is what lets a buyer recognise it as a repeat.
    store.Redeliver(buyer.completed[0], buyer);
    store.Advance(kFrame);
    ASSERT_EQ(buyer.completed.size(), 2u);
    EXPECT_EQ(buyer.completed[1].transactionId, buyer.completed[0].transactionId);
}

TEST(PurchaseStoreCatalogue, ReadsIdentifiersExactlyAndRefusesBrokenFiles) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path dir = testing::TempDir() + "skiff-catalogue-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    auto load = [&](const std::string& text, std::string& error) {
        // The stream is a temporary that is closed at the end of this statement, so the whole text
        // is on disk before the store reads it. Each call overwrites the file of the call before.
        std::ofstream(dir / "store.xml") << text;
        engine::Log l;
        l.SetSink({});
        engine::Settings none;
        engine::PreferenceStore prefs;
        auto s = std::make_unique<engine::PurchaseStore>(l, none, prefs, 1);
        const bool ok = s->LoadCatalogue(dir / "store.xml", error);
        // The pair holds its own product list, because the store ends with this call.
        return std::make_pair(ok, ok ? s->catalogue() : std::vector<engine::CatalogueProduct>{});
    };
    std::string error;
    auto [ok, products] = load(
        "<store><product id=\"a \" storeId=\"shop.a\" title=\"A\" price=\"$1\"/><product id=\"b\"/></store>",
        error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "a ");
    EXPECT_EQ(products[0].storeSpecificId, "shop.a");
    EXPECT_EQ(products[1].storeSpecificId, "b") << "the store's identifier defaults to the product's";
    // In order: an element left open, a wrong root, a store without products, a product without an
    // identifier, and an identifier used twice.
    for (const char* broken : {"<store>", "<shop/>", "<store/>", "<store><product/></store>",
                               "<store><product id=\"a\"/><product id=\"a\"/></store>"}) {
        // The string is shared by all loads, so a message left from the case before would satisfy
        // the check below.
        error.clear();
        EXPECT_FALSE(load(broken, error).first) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
