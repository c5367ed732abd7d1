/*
 * Keeps a priced chest button in step with the gem balance and passes its click on to the UI.
 * OnEnable colours the price and sets the button, while BuyChest checks the balance again, asks
 * the UI controller for the chest and emits a line about the purchase.
 */
#include "meta/ChestPurchase.h"

#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "meta/UIController.h"
#include "progress/SaveManager.h"

void ChestPurchase::OnEnable() {
    priceText->SetText(std::to_string(price));
    if (SaveManager::instance->state->numberOfGems < price) {
        priceText->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        buyButton->SetInteractable(false);
    } else {
        priceText->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        buyButton->SetInteractable(true);
    }
}

void ChestPurchase::BuyChest() {
    // The button's colour is set when the shop opens; a balance spent since then (a chest bought
    // a moment ago) must not buy another and leave the gems below zero.
    if (type != "Standard" && SaveManager::instance->state->numberOfGems < price) {
        // Running the opening check again turns the price red and the button off.
        OnEnable();
        return;
    }
    if (type == "Standard") {
        uiCotnroller->OpenStandardChest();
    } else if (type == "Rare") {
        uiCotnroller->OpenRareChest(price);
    } else {
        uiCotnroller->OpenMythicalChest(price);
    }
    // An empty type took the last branch above, so it is reported as Mythical; a Standard chest is
    // reported at 0 gems whatever its price.
    std::string line = "chest bought: ";
    line += type.empty() ? "Mythical" : type;
    line += " for ";
    line += std::to_string(type == "Standard" ? 0 : price);
    line += " gems";
    runtime().events().Emit(line);
}

const engine::OperationTable& ChestPurchase::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&ChestPurchase::BuyChest>("BuyChest"),
    };
    return table;
}

void ChestPurchase::OnCloned(const engine::CloneMap& map) {
    buyButton = map.Remap(buyButton);
    priceText = map.Remap(priceText);
    uiCotnroller = map.Remap(uiCotnroller);
}
