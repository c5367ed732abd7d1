#pragma once
#include <string>

namespace engine {
class Button;
class GameObject;
class PurchaseButton;
class Text;
}  // namespace engine

class GameController;
class IAPManager;
class IAPManagerMainMenu;

namespace scenes {

class SceneKit;
struct LevelUi;

/// The store's side of the level scene: the store's catalogue (data/store.xml), the shop's gem
/// packs and starter pack with their buyer `IAPManager` (on the shop panel, so that opening the
/// shop refreshes it), the special discount's purchase on the starter offer, and the main menu's
/// discount popup with its buyer `IAPManagerMainMenu`. Paths, from the shop panel:
/// "Gem Packs" with "Small Pack", "Medium Pack", "Large Pack", "Starter Pack Low" and
/// "Starter Pack High" (each holding "Buy Button" and "Gems Offer"); from the canvas:
/// "Starter Offer/Buy Button" and "Menu Offer" with "Buy Button" and "Close Button".
struct StoreUi {
    /// Where the store's pieces go: the shop panel, the main menu with the button that reopens
    /// the menu's offer, and the canvas for the popup.
    struct Places {
        engine::GameObject* shop = nullptr;
        engine::GameObject* mainMenu = nullptr;
        engine::GameObject* menuOfferButtonParent = nullptr;
    };

    IAPManager* shop = nullptr;
    IAPManagerMainMenu* menu = nullptr;
    engine::PurchaseButton* smallPack = nullptr;
    engine::PurchaseButton* mediumPack = nullptr;
    engine::PurchaseButton* largePack = nullptr;
    engine::PurchaseButton* starterLow = nullptr;
    engine::PurchaseButton* starterHigh = nullptr;
    engine::PurchaseButton* specialDiscount = nullptr;
    engine::PurchaseButton* menuDiscount = nullptr;
    engine::GameObject* menuOffer = nullptr;
    engine::GameObject* menuOfferButton = nullptr;
    engine::Button* menuOfferClose = nullptr;

    static StoreUi Build(SceneKit& kit, const LevelUi& ui, GameController& game, const Places& places,
                         const std::string& dataDir);
};

}  // namespace scenes
