/*
 * Turns the numbers of one upgradable kind into text, a bar fill, a marker and a button state. The
 * public methods build on shared helpers: ShowCards sets the count, marker, level and bar, and
 * ShowPercents sets the optional percent texts. ActivateMaxCard writes the count, level and bar
 * itself, since there is no requirement to divide by. Price and button are touched only for the
 * upgrade panel, so a small card can leave those two null.
 */
#include "meta/UpgradeCard.h"

#include <string>

#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::string Percent(int value) {
    std::string s = std::to_string(value);
    s += '%';
    return s;
}
}  // namespace

void UpgradeCard::ShowMarker(bool sufficient) {
    // Both go off first, so a reused card does not keep the marker of its previous state.
    insufficientCards->SetActive(false);
    sufficientCards->SetActive(false);
    (sufficient ? sufficientCards : insufficientCards)->SetActive(true);
}

void UpgradeCard::ShowCards(int level, int currentNumberOfCards, int requiredNumberOfCards) {
    std::string progress = std::to_string(currentNumberOfCards);
    progress += '/';
    progress += std::to_string(requiredNumberOfCards);
    percentOfCardsText->SetText(std::move(progress));
    // Equality is enough: 10/10 shows the sufficient marker and fills the bar to 1, while 3/10
    // fills 0.3.
    ShowMarker(currentNumberOfCards >= requiredNumberOfCards);
    levelText->SetText("LEVEL " + std::to_string(level + 1));
    percentOfCardsBar->SetFillAmount(static_cast<float>(currentNumberOfCards) /
                                     static_cast<float>(requiredNumberOfCards));
}

void UpgradeCard::ShowPercents(int level, bool atMax) {
    if (largeLevelText) largeLevelText->SetText("Level " + std::to_string(level + 1));
    // Five percent per shown level: level 0 gives 5% now and 10% next, level 3 gives 20% and 25%.
    if (currentPercent) currentPercent->SetText(Percent(5 * (level + 1)));
    if (nextPercent) nextPercent->SetText(atMax ? std::string(kMaxText) : Percent(5 * (level + 2)));
}

void UpgradeCard::ActivateCard(int level, int currentNumberOfCards, int requiredNumberOfCards) {
    ShowCards(level, currentNumberOfCards, requiredNumberOfCards);
    ShowPercents(level, false);
}

void UpgradeCard::ActivateCard(int level, int currentNumberOfCards, int requiredNumberOfCards, int price,
                               int currentNumberOfCoins) {
    ShowCards(level, currentNumberOfCards, requiredNumberOfCards);
    if (currentNumberOfCoins < price) {
        priceText->SetColor(kRed);
        upgradeButton->SetInteractable(false);
    } else {
        priceText->SetColor(kWhite);
        upgradeButton->SetInteractable(true);
    }
    // Runs after the coin test and can only switch the button off, so enough coins with too few
    // cards gives a white price and a disabled button.
    if (currentNumberOfCards < requiredNumberOfCards) upgradeButton->SetInteractable(false);
    priceText->SetText(std::to_string(price));
    ShowPercents(level, false);
}

void UpgradeCard::ActivateMaxCard(int level, bool panel) {
    percentOfCardsText->SetText(kMaxText);
    ShowMarker(true);
    levelText->SetText("LEVEL " + std::to_string(level + 1));
    percentOfCardsBar->SetFillAmount(1.0f);
    if (panel) {
        priceText->SetColor(kWhite);
        priceText->SetText(kMaxText);
        upgradeButton->SetInteractable(false);
    }
    ShowPercents(level, true);
}

void UpgradeCard::OnCloned(const engine::CloneMap& map) {
    levelText = map.Remap(levelText);
    percentOfCardsText = map.Remap(percentOfCardsText);
    percentOfCardsBar = map.Remap(percentOfCardsBar);
    sufficientCards = map.Remap(sufficientCards);
    insufficientCards = map.Remap(insufficientCards);
    priceText = map.Remap(priceText);
    upgradeButton = map.Remap(upgradeButton);
    largeLevelText = map.Remap(largeLevelText);
    currentPercent = map.Remap(currentPercent);
    nextPercent = map.Remap(nextPercent);
}
