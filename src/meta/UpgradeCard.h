#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The view of one kind on the card screen: a small card (level, cards held against cards
/// required, the bar and a marker of whether they suffice) or the larger upgrade panel, which adds
/// the coin price and the upgrade button. It only shows what it is given.
class UpgradeCard final : public engine::Behaviour<UpgradeCard> {
public:
    // Set in the scene.
    engine::Text* levelText = nullptr;
    engine::Text* percentOfCardsText = nullptr;
    engine::Image* percentOfCardsBar = nullptr;
    engine::GameObject* sufficientCards = nullptr;
    engine::GameObject* insufficientCards = nullptr;
    /// The upgrade panel's only.
    engine::Text* priceText = nullptr;
    engine::Button* upgradeButton = nullptr;
    /// Optional; a refresh skips those left null.
    engine::Text* largeLevelText = nullptr;
    engine::Text* currentPercent = nullptr;
    engine::Text* nextPercent = nullptr;

    /// What a kind at its highest level shows where the requirement and the price would be.
    static constexpr const char* kMaxText = "MAX";

    /// As a small card: `level` 0-based, shown 1-based.
    void ActivateCard(int level, int currentNumberOfCards, int requiredNumberOfCards);
    /// As an upgrade panel: also the price, red and with the button off while `currentNumberOfCoins`
    /// is below it; the button is usable exactly when both cards and coins suffice.
    void ActivateCard(int level, int currentNumberOfCards, int requiredNumberOfCards, int price,
                      int currentNumberOfCoins);
    /// A kind at the last level the cost tables allow: no requirement, no price, no upgrade.
    /// `panel` also sets the price and the button.
    void ActivateMaxCard(int level, bool panel);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowCards(int level, int currentNumberOfCards, int requiredNumberOfCards);
    void ShowPercents(int level, bool atMax);
    void ShowMarker(bool sufficient);
};
