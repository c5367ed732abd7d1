#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "meta/UpgradeKinds.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// One card slot of a chest screen: the drawn kind's picture, the cards it brings ("X3"), the
/// kind's cards against the next step's requirement with a bar and a marker, and its level. It
/// remembers where it sits on screen before its first frame, so a reveal that moved it can put
/// it back.
class Card final : public engine::Behaviour<Card> {
public:
    /// Passed as the requirement for a kind at its highest level: the slot shows the cards alone.
    static constexpr int kNoRequirement = -1;

    // Set in the scene: one sprite per kind.
    std::string fanCard, towerCard, tentCard, magnetCard, greenCard, blueCard, redCard;
    engine::Text* numberOfCards = nullptr;
    engine::Text* percentOfCards = nullptr;
    engine::Text* cardLevel = nullptr;
    engine::GameObject* insufficientCards = nullptr;
    engine::GameObject* sufficientCards = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* cardImage = nullptr;
    /// Optional: the kind's name.
    engine::Text* cardName = nullptr;

    // Run-time.
    glm::vec2 startPosition{0.0f};

    void Start() override;

    // One per kind; they differ only in the picture.
    void ActivateFanCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    void ActivateTowerCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    void ActivateTentCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    void ActivateMagnetCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    void ActivateGreenCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    void ActivateBlueCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    void ActivateRedCard(int currentNumberOfCards, int numberOfNewCards, int currentLevel, int requiredNumberOfCards);
    /// Both markers off, then the kind named `type` ("Fan", "Tower", "Tent", "Magnet", "Green",
    /// "Blue", "Red"); any other name shows nothing more.
    void ActivateCard(std::string_view type, int currentNumberOfCards, int numberOfNewCards, int currentLevel,
                      int requiredNumberOfCards);
    /// Back where it was before its first frame.
    void ResetCard();

    /// The kind's sprite.
    const std::string& SpriteOf(UpgradeKinds::Kind kind) const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Show(UpgradeKinds::Kind kind, int currentNumberOfCards, int numberOfNewCards, int currentLevel,
              int requiredNumberOfCards);
};
