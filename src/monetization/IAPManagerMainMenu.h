#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PurchaseStore.h"

namespace engine {
class GameObject;
}

class GameController;
class UIController;

/// The main menu's discount offer: a popup that takes the menu's place at the start once the
/// player has completed two levels, and its purchase button's buyer.
class IAPManagerMainMenu final : public engine::Behaviour<IAPManagerMainMenu>, public engine::PurchaseListener {
public:
    static constexpr std::string_view kFirstPurchaseEvent = "unique_pu";
    /// From this many completed levels on, the offer opens at the start.
    static constexpr int kOfferFromLevels = 2;
    /// How long the popup stays after the purchase's answer, in seconds.
    static constexpr float kOfferCloseDelay = 0.5f;

    std::string specialDiscount{"kvol_skiffmelee_starter_pack_discount"};
    // Set in the scene.
    UIController* uiController = nullptr;
    engine::GameObject* mainMenuPanel = nullptr;
    engine::GameObject* offer = nullptr;
    engine::GameObject* offerButton = nullptr;
    GameController* gameController = nullptr;

    /// Opens the offer in the menu's place once two levels are done.
    void Start() override;

    void OnPurchaseComplete(const engine::Product& product) override;
    void OnPurchaseFailure(const engine::Product& product, engine::PurchaseFailureReason reason) override;
    void TurnOffOffer();
    /// The install-attribution purchase event only, then the first-purchase check.
    void SendEvent(const engine::Product& product, std::string_view price);
    void CheckForUniquePurchase();

    /// "TurnOffOffer".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    /// The menu and its offer button come back at once, the popup a moment later.
    void RestoreMenu();
};
