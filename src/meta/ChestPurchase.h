#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIController;

/// A chest button of the shop, priced in gems: white and usable when the balance covers the
/// price, red and off otherwise (checked each time the shop opens). Its click opens the chest of
/// its `type` ("Standard", "Rare", any other being mythical); the UI takes the price.
class ChestPurchase final : public engine::Behaviour<ChestPurchase> {
public:
    // Set in the scene.
    engine::Button* buyButton = nullptr;
    engine::Text* priceText = nullptr;
    int price = 0;
    std::string type;
    UIController* uiCotnroller = nullptr;

    void OnEnable() override;
    void BuyChest();
    /// A new price, shown from the next time the shop opens.
    void ResetPrice(int newPrice) { price = newPrice; }

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};
