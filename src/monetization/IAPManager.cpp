/*
 * Prices the shop's chests and turns completed store purchases into gems or the discount. A
 * delivered product must carry a known identifier and a transaction the ledger has not noted; its
 * branch then grants it, and the ledger saves the result. Gem packs and the discount are reported
 * first, which may mark the first purchase on the live record, so the closing save stores that
 * mark too. The starter pack skips the reports and so leaves the mark alone.
 */
#include "monetization/IAPManager.h"

#include "engine/AttributionEvent.h"
#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/Text.h"
#include "meta/ChestPurchase.h"
#include "meta/UIController.h"
#include "monetization/PurchaseLedger.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"

namespace {

// Dereferences the save manager and its state unchecked, so both must exist before the shop is
// enabled or a purchase arrives.
SaveState& Record() {
    return *SaveManager::instance->state;
}

std::string Plus(int amount) {
    return "+" + std::to_string(amount);
}

// Without a game controller the events carry level 0.
int Level(const GameController* gameController) {
    return gameController ? gameController->currentLevel : 0;
}

}  // namespace

void IAPManager::OnEnable() {
    // No operation of the game buys the starter pack's flag, so the button stays usable unless a
    // stored record has it set.
    if (specialDiscountButton) specialDiscountButton->SetInteractable(!Record().didBuyStarter);
    if (starterPackHigh) starterPackHigh->SetActive(false);
    if (starterPackLow) starterPackLow->SetActive(true);
    if (gemsOffer) gemsOffer->SetText(Plus(starterNumberOfGems));
    if (gemsOffer2) gemsOffer2->SetText(Plus(starterNumberOfGems));
    RefreshShopPrices();
}

// Label and chest button take their price from the same constant, so the two cannot differ. Scene
// references left null are skipped.
void IAPManager::RefreshShopPrices() {
    if (rarePrice) rarePrice->SetText(std::to_string(kRarePrice));
    if (mythicalPrice) mythicalPrice->SetText(std::to_string(kMythicalPrice));
    if (rareChest) rareChest->price = kRarePrice;
    if (mythicalChest) mythicalChest->price = kMythicalPrice;
}

void IAPManager::OnPurchaseComplete(const engine::Product& product) {
    const std::string& id = product.id;
    // Unknown identifiers leave before the ledger is consulted, so they are neither granted nor
    // noted. This test also lets the last branch below assume one of the two starter offers: a new
    // product added here without its own branch would be granted as a starter pack.
    const bool known = id == smallGemsPack || id == mediumGemsPack || id == largeGemsPack ||
                       id == specialDiscount || id == startOffer || id == startOfferFullPrice;
    if (!known) return;
    // A repeated delivery ends here, before any event, gems or first-purchase mark. A product with
    // an empty transaction identifier is never recognised as a repeat.
    if (PurchaseLedger::GrantedBefore(services(), product)) return;
    if (id == smallGemsPack) {
        // The reported revenue is this literal, sent as US dollars and not read from the product,
        // so a price change in the store has to be repeated here.
        SendEvent(product, "2.99");
        uiController->IncreaseNumberOfGems(160);
    } else if (id == mediumGemsPack) {
        SendEvent(product, "5.99");
        uiController->IncreaseNumberOfGems(500);
    } else if (id == largeGemsPack) {
        SendEvent(product, "11.99");
        uiController->IncreaseNumberOfGems(1200);
    } else if (id == specialDiscount) {
        SendEvent(product, "0.99");
        uiController->BuyDiscount();
        RefreshShopPrices();
        if (mainMenuPanel) mainMenuPanel->SetActive(true);
    } else {
        // The starter pack, at either price; it reports no purchase event.
        uiController->DisableSpecialOfferButton();
        uiController->IncreaseNumberOfGems(starterNumberOfGems);
        if (starterNumberOfGemsText) starterNumberOfGemsText->SetText(Plus(starterNumberOfGems));
        if (gemsPanel) gemsPanel->SetActive(true);
    }
    // A paid grant is on the disk at once: waiting for the next save point loses it if the game
    // dies first.
    PurchaseLedger::SaveGrant(*SaveManager::instance, product);
}

void IAPManager::OnPurchaseFailure(const engine::Product& product, engine::PurchaseFailureReason) {
    if (product.id == specialDiscount && mainMenuPanel) mainMenuPanel->SetActive(true);
}

// Static, with the services and the controller passed in, so that the main menu's buyer can send
// the same event without an instance of this class.
void IAPManager::SendInstallPurchaseEvent(engine::Services& services, const engine::Product& product,
                                          std::string_view price, const GameController* gameController) {
    services.installAttribution().SendEvent(
        kInstallPurchaseEvent, {{"currency", "USD"},
                                {"revenue", std::string(price)},
                                {"sku", product.id},
                                {"product_id", product.storeSpecificId},
                                {"time", std::to_string(Record().minutesSpent)},
                                {"transaction_id", product.transactionId},
                                {"level", std::to_string(Level(gameController))}});
}

void IAPManager::SendEvent(const engine::Product& product, std::string_view price) {
    SendInstallPurchaseEvent(services(), product, price, gameController);
    // The attribution service takes the same values in its own order.
    engine::AttributionEvent event(kPurchaseEventToken);
    event.AddCallbackParameter("currency", "USD");
    event.AddCallbackParameter("revenue", price);
    event.AddCallbackParameter("sku", product.id);
    event.AddCallbackParameter("product_id", product.storeSpecificId);
    event.AddCallbackParameter("transaction_id", product.transactionId);
    event.AddCallbackParameter("level", std::to_string(Level(gameController)));
    event.AddCallbackParameter("time", std::to_string(Record().minutesSpent));
    services().attribution().TrackEvent(event);
    CheckForUniquePurchase();
}

// Raises the flag on the live record only; the save that closes OnPurchaseComplete stores it. The
// main menu's buyer tests the same flag, so whichever of the two sells first sends its own
// first-purchase event and the other sends none.
void IAPManager::CheckForUniquePurchase() {
    SaveState& record = Record();
    if (record.didMakeFirstPurchase) return;
    record.didMakeFirstPurchase = true;
    engine::AttributionEvent event(kFirstPurchaseEventToken);
    event.AddCallbackParameter("time", std::to_string(record.minutesSpent));
    services().attribution().TrackEvent(event);
}

const engine::OperationTable& IAPManager::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&IAPManager::RefreshShopPrices>("RefreshShopPrices"),
    };
    return table;
}

// A pointer field added for the scene needs its line here too, or a clone keeps the reference it
// was copied with.
void IAPManager::OnCloned(const engine::CloneMap& map) {
    uiController = map.Remap(uiController);
    specialDiscountButton = map.Remap(specialDiscountButton);
    rarePrice = map.Remap(rarePrice);
    rareChest = map.Remap(rareChest);
    mythicalChest = map.Remap(mythicalChest);
    mythicalPrice = map.Remap(mythicalPrice);
    starterNumberOfGemsText = map.Remap(starterNumberOfGemsText);
    gemsPanel = map.Remap(gemsPanel);
    starterNumberOfCoinsText = map.Remap(starterNumberOfCoinsText);
    coinOffer = map.Remap(coinOffer);
    gemsOffer = map.Remap(gemsOffer);
    gemsOffer2 = map.Remap(gemsOffer2);
    starterPackLow = map.Remap(starterPackLow);
    starterPackHigh = map.Remap(starterPackHigh);
    mainMenuPanel = map.Remap(mainMenuPanel);
    gameController = map.Remap(gameController);
}
