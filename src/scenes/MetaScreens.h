#pragma once
#include <array>

#include "scenes/ChestData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class CardsController;
class ChestController;
class ChestFreeButton;
class ChestPurchase;
class OfferButton;
class UIController;

namespace scenes {

class SceneKit;

/// The level scene's meta screens on its canvas, wired to the scene's `UIController` (which they
/// set the four chest panels of). Paths, from the canvas:
/// - "Main Menu" (shown before the first stage; its buttons go away while a chest opens over it):
///   "Play Button", "Cards Button", "Shop Button",
///   "Weapons Button", "Objects Button", "Settings Button", "Free Chest Button" (its caption the
///   free chest's countdown) and "Offer Button" (the special offer, with its "Time Text" and
///   "Offer Bar");
/// - "Weapons Screen" (green, blue, red turret) and "Objects Screen" (fan, magnet, tower, tent):
///   each kind's icon by its type name ("Green" ...), locked until unlocked, "Back Button";
/// - "Settings Panel": "Sound Button" and "Haptics Button" (kept in the preference store with the
///   front end's own keys), "Back Button";
/// - "Shop": "Standard/Free Chest Button", "Rare/Buy Button", "Mythical/Buy Button" (their captions
///   the price in gems) over the store's room below them, "Back Button";
/// - "Card Screen": "Card 1" to "Card 7" in kind order (each a button opening its "Upgrade Panel 1"
///   to "Upgrade Panel 7", with "Upgrade Button" and "Close Button"), "Found Text", "Coins Text",
///   "Back Button";
/// - "End Level Chest", "Standard Chest", "Rare Chest", "Mythical Chest": each with "Chest" (the
///   closed chest, its "Open Button"), "Coin Holder" ("Coin Card", "Coin Purse"), "Card Holder"
///   ("Slot 1"... and "Next Button") and "Summary Panel" ("Summary Slot 1"..., "Summary Coins",
///   "No Cards Note" and, on the end-level chest, "Continue Button", on the others "Close Button").
struct MetaScreens {
    engine::GameObject* mainMenu = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* cardsButton = nullptr;
    engine::Button* shopButton = nullptr;
    /// The menu's and the shop's free-chest buttons.
    std::array<ChestFreeButton*, 2> freeChests{};
    OfferButton* offer = nullptr;
    engine::Button* offerButton = nullptr;
    /// The store puts its gem packs in its lower part.
    engine::GameObject* shop = nullptr;
    ChestPurchase* rareChest = nullptr;
    ChestPurchase* mythicalChest = nullptr;
    engine::Text* rarePrice = nullptr;
    engine::Text* mythicalPrice = nullptr;
    engine::GameObject* cardScreen = nullptr;
    CardsController* cards = nullptr;
    std::array<ChestController*, ChestData::kScreens> chests{};
    /// The end-level chest's way on: it leaves the won level.
    engine::Button* chestContinueButton = nullptr;

    static MetaScreens Build(SceneKit& kit, engine::GameObject& canvas, UIController& ui, const ChestData& data);
};

}  // namespace scenes
