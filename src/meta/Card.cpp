/*
 * Fills the widgets of an upgrade card with its picture, title, card counts, level and progress
 * bar. ActivateCard takes the kind as a string and finds the matching method in a table; those
 * methods all end in Show, where the widgets are set. The position is handled apart from this:
 * Start remembers it and ResetCard puts it back.
 */
#include "meta/Card.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

void Card::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>()) startPosition = rect->anchoredPosition();
}

void Card::ResetCard() {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(startPosition);
}

// Red and any kind not listed share the default, so a new kind shows the red picture until it gets
// a case here.
const std::string& Card::SpriteOf(UpgradeKinds::Kind kind) const {
    switch (kind) {
        case UpgradeKinds::Green:
            return greenCard;
        case UpgradeKinds::Fan:
            return fanCard;
        case UpgradeKinds::Magnet:
            return magnetCard;
        case UpgradeKinds::Blue:
            return blueCard;
        case UpgradeKinds::Tower:
            return towerCard;
        case UpgradeKinds::Tent:
            return tentCard;
        default:
            return redCard;
    }
}

void Card::Show(UpgradeKinds::Kind kind, int currentNumberOfCards, int numberOfNewCards, int currentLevel,
                int requiredNumberOfCards) {
    cardImage->SetSprite(SpriteOf(kind));
    // cardName may be null; the other widgets are used without a check and must be set before Show
    // runs.
    if (cardName) cardName->SetText(std::string(UpgradeKinds::Of(kind).title));
    numberOfCards->SetText("X" + std::to_string(numberOfNewCards));
    const int total = currentNumberOfCards + numberOfNewCards;
    // Both markers go off first because the card may still show an earlier result; each path below
    // then turns on exactly one.
    insufficientCards->SetActive(false);
    sufficientCards->SetActive(false);
    if (requiredNumberOfCards == kNoRequirement) {
        // The kind is as high as it goes: the cards count, with nothing left to reach.
        percentOfCards->SetText(std::to_string(total));
        sufficientCards->SetActive(true);
        // Levels count from 0 in the data and from 1 on screen: a currentLevel of 0 reads LEVEL 1.
        cardLevel->SetText("LEVEL " + std::to_string(currentLevel + 1));
        bar->SetFillAmount(1.0f);
        return;
    }
    std::string progress = std::to_string(total);
    progress += '/';
    progress += std::to_string(requiredNumberOfCards);
    percentOfCards->SetText(std::move(progress));
    (total < requiredNumberOfCards ? insufficientCards : sufficientCards)->SetActive(true);
    cardLevel->SetText("LEVEL " + std::to_string(currentLevel + 1));
    // With 3 cards held, 2 new and 10 required, total is 5: the text reads 5/10, the insufficient
    // marker is on and the bar is at 0.5. At a total of 10 the sufficient marker takes over.
    bar->SetFillAmount(static_cast<float>(total) / static_cast<float>(requiredNumberOfCards));
}

void Card::ActivateFanCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Fan, c, n, l, r);
}
void Card::ActivateTowerCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Tower, c, n, l, r);
}
void Card::ActivateTentCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Tent, c, n, l, r);
}
void Card::ActivateMagnetCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Magnet, c, n, l, r);
}
void Card::ActivateGreenCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Green, c, n, l, r);
}
void Card::ActivateBlueCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Blue, c, n, l, r);
}
void Card::ActivateRedCard(int c, int n, int l, int r) {
    Show(UpgradeKinds::Red, c, n, l, r);
}

// The match is exact and case-sensitive. With a type that is not in the table, both markers end up
// off and the other widgets keep what they showed.
void Card::ActivateCard(std::string_view type, int currentNumberOfCards, int numberOfNewCards, int currentLevel,
                        int requiredNumberOfCards) {
    insufficientCards->SetActive(false);
    sufficientCards->SetActive(false);
    // Tested in this order: fan, tower, tent, magnet, green, blue, red.
    using Fill = void (Card::*)(int, int, int, int);
    static constexpr struct {
        std::string_view type;
        Fill fill;
    } kFills[] = {{"Fan", &Card::ActivateFanCard},     {"Tower", &Card::ActivateTowerCard},
                  {"Tent", &Card::ActivateTentCard},   {"Magnet", &Card::ActivateMagnetCard},
                  {"Green", &Card::ActivateGreenCard}, {"Blue", &Card::ActivateBlueCard},
                  {"Red", &Card::ActivateRedCard}};
    for (const auto& f : kFills)
        if (f.type == type) {
            (this->*f.fill)(currentNumberOfCards, numberOfNewCards, currentLevel, requiredNumberOfCards);
            return;
        }
}

// Without this, Show on a copied card could write to the widgets of the card it was copied from.
void Card::OnCloned(const engine::CloneMap& map) {
    numberOfCards = map.Remap(numberOfCards);
    percentOfCards = map.Remap(percentOfCards);
    cardLevel = map.Remap(cardLevel);
    insufficientCards = map.Remap(insufficientCards);
    sufficientCards = map.Remap(sufficientCards);
    bar = map.Remap(bar);
    cardImage = map.Remap(cardImage);
    cardName = map.Remap(cardName);
}
