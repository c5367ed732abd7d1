/*
 * Taps on the purchase sheet and the advert are driven through app::ServiceScreens with real
 * engine services behind them. A tap goes in as a point, the matching service takes it, and after
 * that service is advanced the result is read from the listener or from what is still up. Tap
 * returns true when the screens took the tap and false when it is left for the game.
 */
#include "app/desktop/ServiceScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Services.h"

namespace {

struct Buyer final : engine::PurchaseListener {
    std::vector<std::string> heard;
    void OnPurchaseComplete(const engine::Product& p) override { heard.push_back("complete " + p.id); }
    void OnPurchaseFailure(const engine::Product& p, engine::PurchaseFailureReason r) override {
        heard.push_back("failure " + p.id + " " + std::string(engine::PurchaseFailureReasonName(r)));
    }
};

/// Services with a one-product catalogue, a person asked on the sheet, and a purchase of it waiting.
struct SheetUp {
    engine::Services services;
    Buyer buyer;
    // Declared last, so it is destroyed before the buyer and the services it was registered with.
    engine::PurchaseStore::Ticket ticket;
    SheetUp() {
        services.log().SetSink({});
        services.store().SetCatalogue({{"gems", "gems", "Gems", "$1"}});
        services.store().AskPerson(true);
        ticket = services.store().Register(buyer);
    }
    void Ask() { services.store().Purchase("gems", buyer); }
};

glm::vec2 Middle(const app::ServiceScreens::Box& b) {
    return b.min + b.size * 0.5f;
}

TEST(ServiceScreens, TheSheetsButtonsDecideThePurchaseAndEveryTapStopsThere) {
    const glm::vec2 size{540.0f, 960.0f};
    const auto places = app::ServiceScreens::PlacesFor(size);
    struct Case {
        glm::vec2 tap;
        const char* heard;  // null: the sheet stays
    };
    const Case cases[] = {{Middle(places.buy), "complete gems"},
                          {Middle(places.cancel), "failure gems cancelled by the buyer"},
                          {{270.0f, 900.0f}, nullptr},  // over the game, above the sheet
                          {Middle(places.advertClose), nullptr}};
    // Fresh services for every case, so one purchase's outcome can't leak into the next.
    for (const Case& c : cases) {
        SheetUp s;
        EXPECT_FALSE(app::ServiceScreens::Tap(s.services, c.tap, size)) << "nothing up: the game's tap";
        s.Ask();
        ASSERT_TRUE(app::ServiceScreens::Up(s.services));
        EXPECT_TRUE(app::ServiceScreens::Tap(s.services, c.tap, size));
        // The outcome is read only after the store has been advanced.
        s.services.store().Advance(1);
        // Comparing the whole list also catches a second, unwanted callback.
        if (c.heard)
            EXPECT_EQ(s.buyer.heard, std::vector<std::string>{c.heard});
        else
            EXPECT_NE(s.services.store().sheet(), nullptr);
    }
}

TEST(ServiceScreens, TheAdvertsCloseControlSkipsItAndTheAdvertLiesOverTheSheet) {
    const glm::vec2 size{1080.0f, 1920.0f};  // a larger picture: the places grow with it
    const auto places = app::ServiceScreens::PlacesFor(size);
    SheetUp s;
    s.Ask();
    engine::Services& services = s.services;
    services.adverts().Initialize("7263940", false);
    services.adverts().Show("Rewarded_Chest_Android");
    // The tap counts as taken although it does not reach the button beneath.
    EXPECT_TRUE(app::ServiceScreens::Tap(services, Middle(places.buy), size));
    EXPECT_NE(services.store().sheet(), nullptr) << "the BUY under the advert is not pressed";
    EXPECT_TRUE(app::ServiceScreens::Tap(services, Middle(places.advertClose), size));
    services.adverts().Advance(1);
    EXPECT_FALSE(services.adverts().isShowing());
    // With the advert gone, only the sheet can account for this.
    EXPECT_TRUE(app::ServiceScreens::Up(services)) << "the sheet is still there";
}

}  // namespace
