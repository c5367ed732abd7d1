/*
 * Runs the discount popup of the main menu. With enough levels completed, the start swaps the menu
 * for the offer; a new grant or a failed purchase of this product brings the menu back. A grant is
 * reported, applied and saved before the menu returns, and the popup closes last, through a
 * delayed call.
 */
#include "monetization/IAPManagerMainMenu.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "meta/UIController.h"
#include "monetization/IAPManager.h"
#include "monetization/PurchaseLedger.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"

void IAPManagerMainMenu::Start() {
    // With 1 completed level the scene stays as it was laid out; with 2 the offer takes over.
    if (SaveManager::instance->state->numOfCompLevels < kOfferFromLevels) return;
    if (mainMenuPanel) mainMenuPanel->SetActive(false);
    if (offerButton) offerButton->SetActive(false);
    if (offer) offer->SetActive(true);
}

void IAPManagerMainMenu::OnPurchaseComplete(const engine::Product& product) {
    if (product.id != specialDiscount) return;
    if (PurchaseLedger::GrantedBefore(services(), product)) return;
    // Comes before the save so that a first-purchase mark set by the report is stored along with
    // the grant.
    SendEvent(product, "0.99");
    uiController->BuyDiscount();
    // Stored at once, as every paid grant.
    PurchaseLedger::SaveGrant(*SaveManager::instance, product);
    RestoreMenu();
}

void IAPManagerMainMenu::OnPurchaseFailure(const engine::Product& product, engine::PurchaseFailureReason) {
    if (product.id == specialDiscount) RestoreMenu();
}

void IAPManagerMainMenu::RestoreMenu() {
    if (mainMenuPanel) mainMenuPanel->SetActive(true);
    if (offerButton) offerButton->SetActive(true);
    Invoke<&IAPManagerMainMenu::TurnOffOffer>(kOfferCloseDelay);
}

void IAPManagerMainMenu::TurnOffOffer() {
    if (offer) offer->SetActive(false);
}

void IAPManagerMainMenu::SendEvent(const engine::Product& product, std::string_view price) {
    IAPManager::SendInstallPurchaseEvent(services(), product, price, gameController);
    CheckForUniquePurchase();
}

// The shop's buyer shares this flag through the save record, so a first purchase already made
// there sends nothing here.
void IAPManagerMainMenu::CheckForUniquePurchase() {
    SaveState& record = *SaveManager::instance->state;
    if (record.didMakeFirstPurchase) return;
    record.didMakeFirstPurchase = true;
    services().installAttribution().SendEvent(kFirstPurchaseEvent, {{"", ""}});
}

const engine::OperationTable& IAPManagerMainMenu::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&IAPManagerMainMenu::TurnOffOffer>("TurnOffOffer"),
    };
    return table;
}

void IAPManagerMainMenu::OnCloned(const engine::CloneMap& map) {
    uiController = map.Remap(uiController);
    mainMenuPanel = map.Remap(mainMenuPanel);
    offer = map.Remap(offer);
    offerButton = map.Remap(offerButton);
    gameController = map.Remap(gameController);
}
