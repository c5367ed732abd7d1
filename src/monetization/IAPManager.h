#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PurchaseStore.h"

namespace engine {
class Button;
class GameObject;
class Services;
class Text;
}  // namespace engine

class ChestPurchase;
class GameController;
class UIController;

/// The in-level shop's side of the store: the gem packs, the special discount and the starter
/// pack, and the gem prices of the rare and mythical chests. The shop's purchase buttons name it
/// as their buyer; a completed purchase grants its gems, is saved at once and is reported to both
/// attribution services.
class IAPManager final : public engine::Behaviour<IAPManager>, public engine::PurchaseListener {
public:
    static constexpr std::string_view kPurchaseEventToken = "k2vq9d";
    static constexpr std::string_view kFirstPurchaseEventToken = "f5ka0s";
    static constexpr std::string_view kInstallPurchaseEvent = "af_purchase";
    static constexpr int kRarePrice = 230;
    static constexpr int kMythicalPrice = 480;

    // Set in the scene.
    UIController* uiController = nullptr;
    engine::Button* specialDiscountButton = nullptr;
    engine::Text* rarePrice = nullptr;
    engine::Text* mythicalPrice = nullptr;
    /// The shop's two chest buttons for gems; the refresh sets their prices.
    ChestPurchase* rareChest = nullptr;
    ChestPurchase* mythicalChest = nullptr;
    int starterNumberOfGems = 120;
    engine::Text* starterNumberOfGemsText = nullptr;
    engine::GameObject* gemsPanel = nullptr;
    // Kept in the scene for the coin side of the starter pack, which grants no coins.
    int starternumberOfCoins = 300;
    engine::Text* starterNumberOfCoinsText = nullptr;
    engine::Text* coinOffer = nullptr;
    engine::Text* gemsOffer = nullptr;
    engine::Text* gemsOffer2 = nullptr;
    engine::GameObject* starterPackLow = nullptr;
    engine::GameObject* starterPackHigh = nullptr;
    engine::GameObject* mainMenuPanel = nullptr;
    GameController* gameController = nullptr;

    std::string smallGemsPack{"kvol_skiffmelee_small_pack_gems"};
    std::string mediumGemsPack{"kvol_skiffmelee_medium_pack_gems"};
    std::string largeGemsPack{"kvol_skiffmelee_large_pack_gems"};
    // The store's catalogue lists it with the trailing space too.
    std::string specialDiscount{"kvol_skiffmelee_special_discount "};
    std::string startOffer{"kvol_starter_pack_special_offer"};
    std::string startOfferFullPrice{"kvol_skiffmelee_original_price"};

    /// The shop opens: the discount button, the starter pack's offer and texts, the chest prices.
    void OnEnable() override;
    void RefreshShopPrices();

    /// Grants the product, the first identifier that matches in the order of the fields; a
    /// transaction granted before is not granted again.
    void OnPurchaseComplete(const engine::Product& product) override;
    /// A failed special discount brings the main menu back; nothing else happens.
    void OnPurchaseFailure(const engine::Product& product, engine::PurchaseFailureReason reason) override;
    /// The purchase to both attribution services, then the first-purchase check.
    void SendEvent(const engine::Product& product, std::string_view price);
    void CheckForUniquePurchase();

    /// The install-attribution purchase event, as the shop and the main menu both send it.
    static void SendInstallPurchaseEvent(engine::Services& services, const engine::Product& product,
                                         std::string_view price, const GameController* gameController);

    /// "RefreshShopPrices".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};
