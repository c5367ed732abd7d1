#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "progress/Helper.h"

namespace engine {
class Clock;
}

/// Everything that outlives one run of the game: level count, cards, upgrade levels, currencies,
/// a few time stamps and the tutorial and purchase flags. The live record belongs to
/// `SaveManager`; everyone reaches it through `SaveManager::instance->state`.
class SaveState {
public:
    /// The defaults of a first start; reads `clock` once for each of the two time stamps.
    explicit SaveState(const engine::Clock& clock);

    int numOfCompLevels = 0;
    int numberOfFanCards = 0;
    int numberOfTowerCards = 0;
    int numberOfTentCards = 0;
    int numberOfMagnetCards = 0;
    int numberOfGreenCards = 0;
    int numberOfBlueCards = 0;
    int numberOfRedCards = 0;
    /// Cards one upgrade step costs; entry L raises a kind from level L to L + 1.
    std::vector<int> numberOfCardsRequired{5, 10, 50, 100, 500, 1000};
    /// Coins one upgrade step costs; entry L as above.
    std::vector<int> numberOfCoinsRequired{100, 200, 300, 500, 800, 1000, 2000};
    int fanLevel = 0;
    int towerLevel = 0;
    int tentLevel = 0;
    int magnetLevel = 0;
    int greenLevel = 0;
    int blueLevel = 0;
    int redLevel = 0;
    int numberOfCardsAvailable = 0;
    int numberOfGems = 0;
    int numberOfCoins = 0;
    int numberOfCardsUnlocked = 0;
    bool didUnlockWeapons = false;
    engine::DateTime lastFreeChest;
    engine::DateTime firstEnteredgame;
    bool didBuyDiscount = false;
    bool didBuyStarter = false;
    int minutesSpent = 0;
    bool didMakeFirstPurchase = false;
    bool didFinishTraining = false;
    bool didFinishShopTutorial = false;
    bool didFinishGreenWeaponTutorial = false;
    bool didFinishBlueWeaponTutorial = false;
    bool didFinishRedWeaponTutorial = false;

    bool operator==(const SaveState&) const = default;

    /// The stored document's root element and its fields in document order.
    static constexpr std::string_view kRecordName = "SaveState";
    static std::span<const RecordField<SaveState>> Fields();
};
