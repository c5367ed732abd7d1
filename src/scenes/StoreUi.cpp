/*
 * Builds the purchase controls of the level scene and ties them to two buyers, one on the shop
 * panel and one for the main menu's popup. The catalogue is read first, because a button's caption
 * takes its price from it at creation. Products are then put on sale through one helper, which
 * hangs a purchase component on the button and routes the press to it. The popup and the button
 * that reopens it trade places with the main menu through `UiSwitch` components. The pointers
 * collected on the way are returned to the caller.
 */
#include "scenes/StoreUi.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PurchaseButton.h"
#include "engine/PurchaseStore.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/UIController.h"
#include "monetization/IAPManager.h"
#include "monetization/IAPManagerMainMenu.h"
#include "scenes/LevelUi.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneScreen.h"
#include "scenes/UiSwitch.h"

namespace scenes {
namespace {

constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kGem{0.4f, 0.8f, 1.0f, 1.0f};
constexpr engine::Color kStop{0.95f, 0.45f, 0.35f, 1.0f};

// A button that sells `productId` to `buyer`, captioned with what it gives and the store's price.
engine::PurchaseButton& Sell(SceneKit& kit, engine::GameObject& parent, const char* name, glm::vec2 anchor,
                             glm::vec2 at, glm::vec2 size, const std::string& productId,
                             const std::string& gives, engine::Component& buyer, engine::Color color) {
    const engine::PurchaseStore& store = kit.scene().runtime().services().store();
    const engine::CatalogueProduct* entry = store.Find(productId);
    // The price is looked up once, here. With gives "160" and a listed price "P" the caption reads
    // "160  P"; an unknown product or an empty price leaves just "160", and the button is still
    // made.
    const std::string caption = entry && !entry->price.empty() ? gives + "  " + entry->price : gives;
    engine::Button& button = kit.Button(parent, name, anchor, at, size, caption, color);
    auto& sells = button.gameObject().AddComponent<engine::PurchaseButton>();
    sells.productId = productId;
    // The buyer need not sit on the button or its panel: the special discount below hangs on the
    // starter offer and names the shop's manager.
    sells.buyer = &buyer;
    button.AddOperationListener(sells, "Purchase");
    return sells;
}

engine::Text& Caption(SceneKit& kit, engine::GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                      const std::string& text, int fontSize, engine::Color color) {
    return kit.Label(kit.Element(parent, name, {0.5f, 0.5f}, at, size).gameObject(), text, fontSize, color);
}

void Card(SceneKit& kit, engine::GameObject& dialog, glm::vec2 at, glm::vec2 size) {
    kit.Picture(kit.Element(dialog, "Card", {0.5f, 0.5f}, at, size).gameObject(), "Panel",
                {0.06f, 0.13f, 0.21f, 1.0f});
}

void LoadCatalogue(SceneKit& kit, const std::string& dataDir) {
    engine::Services& services = kit.scene().runtime().services();
    // The store belongs to the runtime's services, not to the scene, so a second build in the same
    // runtime keeps the catalogue already read. A failed read is only logged, and the controls are
    // built without prices.
    if (services.store().hasCatalogue()) return;
    std::string error;
    if (!services.store().LoadCatalogue(dataDir + "/" + std::string(engine::PurchaseStore::kCatalogueFile), error))
        services.log().Write("Level: the store's catalogue does not read, so every purchase fails: " + error);
}

}  // namespace

StoreUi StoreUi::Build(SceneKit& kit, const LevelUi& ui, GameController& game, const Places& places,
                       const std::string& dataDir) {
    // Has to come before the first `Sell`, which reads the prices for its caption.
    LoadCatalogue(kit, dataDir);
    StoreUi store;
    // The controller must already carry its panels and texts: the fields below are copied from it
    // once, and `starterOffer` is dereferenced further down. `places.shop` must be set as well.
    UIController& controller = *ui.controller;
    engine::GameObject& canvas = controller.gameObject();

    // The shop's gem packs and starter pack; the shop's opening refreshes them.
    engine::GameObject& shopPanel = *places.shop;
    auto& shop = shopPanel.AddComponent<IAPManager>();
    store.shop = &shop;
    shop.uiController = &controller;
    shop.gameController = &game;
    shop.specialDiscountButton = controller.specialDiscountButton;
    shop.starterNumberOfGemsText = controller.starterNumberOfGemsText;
    shop.gemsPanel = controller.gemsPanel;
    shop.mainMenuPanel = places.mainMenu;
    // Hangs from the shop panel's bottom centre. The three packs are 300 wide at -330, 0 and 330,
    // which leaves gaps of 30 and spans -480 to 480, the same 960 as the starter card. The row
    // covers heights 20 to 220 and the card -320 to -20, so they stay 40 apart.
    engine::GameObject& packs =
        kit.Element(shopPanel, "Gem Packs", {0.5f, 0.0f}, {0.0f, 420.0f}, {1000.0f, 700.0f}).gameObject();
    Caption(kit, packs, "Title", {0.0f, 300.0f}, {1000.0f, 90.0f}, "GEM PACKS", 64, kGem);
    const glm::vec2 packSize{300.0f, 200.0f};
    store.smallPack = &Sell(kit, packs, "Small Pack", {0.5f, 0.5f}, {-330.0f, 120.0f}, packSize,
                            shop.smallGemsPack, "160", shop, kGem);
    store.mediumPack = &Sell(kit, packs, "Medium Pack", {0.5f, 0.5f}, {0.0f, 120.0f}, packSize,
                             shop.mediumGemsPack, "500", shop, kGem);
    store.largePack = &Sell(kit, packs, "Large Pack", {0.5f, 0.5f}, {330.0f, 120.0f}, packSize,
                            shop.largeGemsPack, "1200", shop, kGem);
    // The starter pack at its offer price, and the same at its full price (shown instead when
    // the shop says so).
    for (bool high : {false, true}) {
        // Both versions are made at the same place and differ in product id and starting state:
        // the low one starts shown, the high one hidden. Only one should be shown at a time, or
        // they overlap.
        engine::GameObject& pack = kit.Element(packs, high ? "Starter Pack High" : "Starter Pack Low",
                                               {0.5f, 0.5f}, {0.0f, -170.0f}, {960.0f, 300.0f}, !high)
                                       .gameObject();
        Card(kit, pack, {0.0f, 0.0f}, {960.0f, 300.0f});
        Caption(kit, pack, "Title", {-220.0f, 70.0f}, {480.0f, 80.0f}, "STARTER PACK", 48, kGold);
        // Left blank here; the shop gets the label through `gemsOffer` or `gemsOffer2`, one for
        // each version.
        engine::Text& gems = Caption(kit, pack, "Gems Offer", {-220.0f, -40.0f}, {480.0f, 90.0f}, "", 64, kGem);
        engine::PurchaseButton& buy =
            Sell(kit, pack, "Buy Button", {0.5f, 0.5f}, {230.0f, 0.0f}, {420.0f, 170.0f},
                 high ? shop.startOfferFullPrice : shop.startOffer, "BUY", shop, kGold);
        (high ? shop.gemsOffer2 : shop.gemsOffer) = &gems;
        (high ? store.starterHigh : store.starterLow) = &buy;
        (high ? shop.starterPackHigh : shop.starterPackLow) = &pack;
    }

    // The special discount, bought from the starter offer that the level's start shows.
    engine::GameObject& offer = *controller.starterOffer;
    // Sold by the shop's manager although the button sits on the starter offer, so this purchase
    // reports to the same buyer as the packs.
    store.specialDiscount = &Sell(kit, offer, "Buy Button", {0.5f, 0.5f}, {0.0f, 60.0f}, {560.0f, 130.0f},
                                  shop.specialDiscount, "250 GEMS", shop, kGold);

    // The main menu's discount: a popup in the menu's place once two levels are done, and the
    // menu's button that opens it again.
    engine::GameObject& popup = SceneScreen::Panel(kit, canvas, "Menu Offer", false);
    Card(kit, popup, {0.0f, 50.0f}, {900.0f, 640.0f});
    Caption(kit, popup, "Title", {0.0f, 260.0f}, {1000.0f, 120.0f}, "STARTER DISCOUNT", 72, kGold);
    Caption(kit, popup, "Gems", {0.0f, 140.0f}, {800.0f, 90.0f}, "250 GEMS", 60, kGem);
    // The manager gets an object of its own beside the popup. On the popup, which starts hidden,
    // it would be switched off along with it.
    auto& menu = kit.Make("Menu Offer Manager", &canvas).AddComponent<IAPManagerMainMenu>();
    store.menu = &menu;
    menu.uiController = &controller;
    menu.gameController = &game;
    menu.mainMenuPanel = places.mainMenu;
    menu.offer = &popup;
    store.menuOffer = &popup;
    store.menuDiscount = &Sell(kit, popup, "Buy Button", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 130.0f},
                               menu.specialDiscount, "BUY", menu, kGold);
    store.menuOfferClose =
        &kit.Button(popup, "Close Button", {0.5f, 0.5f}, {0.0f, -160.0f}, {460.0f, 130.0f}, "NO THANKS", kStop);
    // The reopening control is optional: without a parent for it, `menuOfferButton` stays null in
    // both the result and the menu's manager.
    if (places.menuOfferButtonParent) {
        engine::Button& reopen = kit.Button(*places.menuOfferButtonParent, "Menu Offer Button", {1.0f, 0.5f},
                                            {-30.0f, 300.0f}, {260.0f, 110.0f}, "DISCOUNT", kGold);
        store.menuOfferButton = &reopen.gameObject();
        menu.offerButton = &reopen.gameObject();
        // Swaps the menu for the popup; the close control's switch below does the reverse.
        auto& open = reopen.gameObject().AddComponent<UiSwitch>();
        open.hide = {places.mainMenu};
        open.show = {&popup};
        reopen.AddOperationListener(open, "Apply");
    }
    auto& close = store.menuOfferClose->gameObject().AddComponent<UiSwitch>();
    close.hide = {&popup};
    // Reads `store.menuOfferButton`, so this must stay after the branch that may create it.
    close.show = {places.mainMenu, store.menuOfferButton};
    store.menuOfferClose->AddOperationListener(close, "Apply");
    return store;
}

}  // namespace scenes
