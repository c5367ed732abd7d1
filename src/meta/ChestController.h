#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "meta/UpgradeKinds.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class Card;
class CoinCard;
class UIController;

/// One chest screen (end of level, standard, rare or mythical; they differ only in their draw
/// settings and coin range). Opening the chest draws a few different unlocked kinds, splits a
/// number of cards among them and adds the cards to the record; the cards are then shown one at
/// a time (each coming in over 0.2 s, going out over 0.2 s, the next one 0.3 s after a card goes),
/// then all together on a summary. A coin card adds coins. Closing the screen saves the record and
/// makes the screen ready for the next chest.
class ChestController final : public engine::Behaviour<ChestController> {
public:
    // Set in the scene.
    /// The reveal's slots, slot k for the k-th kind drawn; each carries a `Card` and an animator
    /// that takes "CardAppear", "CardDisappear" and "Reset".
    std::vector<engine::GameObject*> cards;
    /// The summary's slots, as many as `cards`.
    std::vector<engine::GameObject*> summaryCards;
    engine::GameObject* summaryPanel = nullptr;
    /// The closed chest.
    engine::GameObject* chest = nullptr;
    engine::GameObject* cardHolder = nullptr;
    engine::GameObject* holder = nullptr;
    engine::GameObject* chestButton = nullptr;
    /// Its first child holds the coin card, its second the closed coin purse shown before.
    engine::GameObject* coinHolder = nullptr;
    engine::Animator* chestHolder = nullptr;
    CoinCard* coinCard = nullptr;
    CoinCard* summaryCoinCard = nullptr;
    UIController* uiController = nullptr;
    /// Shown on the summary when the chest had no kind to give (none unlocked yet): coins only.
    engine::GameObject* noCardsNote = nullptr;
    // The draw settings.
    int minNumberOfDifferentCards = 1;
    /// Exclusive: at most this many minus one kinds are drawn.
    int maxNumberOfDifferentCards = 3;
    int maxNumberOfCards = 5;
    int minCoinAmount = 0;
    /// Exclusive.
    int maxCoinAmount = 0;

    // Run-time.
    std::vector<std::string> orignalCardTypes;
    std::vector<std::string> cardTypes;
    // The record's counts and levels at the last enable.
    int numberOfFanCards = 0, numberOfTowerCards = 0, numberOfTentCards = 0, numberOfMagnetCards = 0,
        numberOfGreenCards = 0, numberOfBlueCards = 0, numberOfRedCards = 0;
    int fanLevel = 0, towerLevel = 0, tentLevel = 0, magnetLevel = 0, greenLevel = 0, blueLevel = 0, redLevel = 0;
    int numberOfAvailableCards = 0;
    std::vector<int> numberOfIndividualCards;
    int currentCard = 0;
    std::vector<engine::GameObject*> activeCards;
    bool didCardsDisappear = true;
    bool didCardAppear = false;

    /// Takes the snapshot.
    void OnEnable() override;
    /// Takes the snapshot once more.
    void Start() override;
    /// Saves the record and makes the screen ready for the next chest.
    void OnDisable() override;

    /// Copies the seven counts and levels and the unlocked count from the record.
    void GetLevelData();
    /// Draws the kinds and their cards; the slots fill on the next frame.
    void OpenChest1();
    /// The weights of `numberOfCardsToCreate` kinds (5 to 9 each), scaled to `maxNumberOfCards` in
    /// single precision and rounded half to even; the parts need not add up to the total.
    void SplitCardsToIndividualcards(int numberOfCardsToCreate, int maxNumberOfCards);
    /// One kind's part of `maxCards`: weight ÷ sum × maxCards in single precision, rounded to the
    /// nearest with halves to even (2.5 gives 2, 3.5 gives 4).
    static int Share(int weight, int sum, int maxCards);
    /// One of the still drawable unlocked kinds, taken off the list.
    std::string PickAvailableCard();
    void TurnOnFanCard() { TurnOn(UpgradeKinds::Fan); }
    void TurnOnTowerCard() { TurnOn(UpgradeKinds::Tower); }
    void TurnOnTentCard() { TurnOn(UpgradeKinds::Tent); }
    void TurnOnMagnetCard() { TurnOn(UpgradeKinds::Magnet); }
    void TurnOnGreenCard() { TurnOn(UpgradeKinds::Green); }
    void TurnOnBlueCard() { TurnOn(UpgradeKinds::Blue); }
    void TurnOnRedCard() { TurnOn(UpgradeKinds::Red); }
    /// Fills the next slot with `kind` and adds its cards to the record.
    void TurnOn(UpgradeKinds::Kind kind);
    void ResetCurrentCounter() { currentCard = 0; }
    /// One step of the reveal: show the current slot, hide it (the next follows by itself 0.3 s
    /// later), or, after the last, the summary. Calls while a card moves are ignored.
    void MoveToNextCard();
    void MoveToNextCard(float delay);
    void ChangeAppear() { didCardAppear = !didCardAppear; }
    void ChangeDisappear() { didCardsDisappear = !didCardsDisappear; }
    /// The coin card: adds a random amount in [minCoinAmount, maxCoinAmount) to the record.
    void ActivateCoinHolder();
    void ActivateCoinHolder(float delay);
    /// Every filled slot and the coin card back where they started.
    void ResetCards();

    /// The snapshot's count and level of a kind.
    int SnapshotCards(UpgradeKinds::Kind kind) const;
    int SnapshotLevel(UpgradeKinds::Kind kind) const;

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void FillCard(engine::GameObject& slot, UpgradeKinds::Kind kind, int newCards) const;
    void Trigger(engine::GameObject& object, std::string_view trigger);
    /// Kinds drawn by the last opening; 0 for a chest of coins only.
    int drawn_ = 0;
};
