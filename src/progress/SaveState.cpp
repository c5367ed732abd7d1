#include "progress/SaveState.h"

#include <array>

#include "engine/Clock.h"

SaveState::SaveState(const engine::Clock& clock)
    : lastFreeChest(clock.Now().AddMinutes(-30)), firstEnteredgame(clock.Now()) {}

std::span<const RecordField<SaveState>> SaveState::Fields() {
    using S = SaveState;
    // What the game can play with. Counts of cards, coins, gems, minutes and levels grow by small
    // steps in play: a billion leaves room for every step without overflow. Upgrade levels feed
    // multiplications of speed, health and damage; the cost tables end after a few steps, so a
    // hundred is far past any level that play reaches. Seven kinds can be unlocked.
    constexpr int kCount = 1'000'000'000;
    constexpr int kLevel = 100;
    constexpr int kKinds = 7;
    static const std::array<RecordField<S>, 33> fields{{
        {"numOfCompLevels", &S::numOfCompLevels},
        {"numberOfFanCards", &S::numberOfFanCards, 0, kCount},
        {"numberOfTowerCards", &S::numberOfTowerCards, 0, kCount},
        {"numberOfTentCards", &S::numberOfTentCards, 0, kCount},
        {"numberOfMagnetCards", &S::numberOfMagnetCards, 0, kCount},
        {"numberOfGreenCards", &S::numberOfGreenCards, 0, kCount},
        {"numberOfBlueCards", &S::numberOfBlueCards, 0, kCount},
        {"numberOfRedCards", &S::numberOfRedCards, 0, kCount},
        {"numberOfCardsRequired", &S::numberOfCardsRequired, 0, kCount},
        {"numberOfCoinsRequired", &S::numberOfCoinsRequired, 0, kCount},
        {"fanLevel", &S::fanLevel, 0, kLevel},
        {"towerLevel", &S::towerLevel, 0, kLevel},
        {"tentLevel", &S::tentLevel, 0, kLevel},
        {"magnetLevel", &S::magnetLevel, 0, kLevel},
        {"greenLevel", &S::greenLevel, 0, kLevel},
        {"blueLevel", &S::blueLevel, 0, kLevel},
        {"redLevel", &S::redLevel, 0, kLevel},
        {"numberOfCardsAvailable", &S::numberOfCardsAvailable},
        {"numberOfGems", &S::numberOfGems, 0, kCount},
        {"numberOfCoins", &S::numberOfCoins, 0, kCount},
        {"numberOfCardsUnlocked", &S::numberOfCardsUnlocked, 0, kKinds},
        {"didUnlockWeapons", &S::didUnlockWeapons},
        {"lastFreeChest", &S::lastFreeChest},
        {"firstEnteredgame", &S::firstEnteredgame},
        {"didBuyDiscount", &S::didBuyDiscount},
        {"didBuyStarter", &S::didBuyStarter},
        {"minutesSpent", &S::minutesSpent, 0, kCount},
        {"didMakeFirstPurchase", &S::didMakeFirstPurchase},
        {"didFinishTraining", &S::didFinishTraining},
        {"didFinishShopTutorial", &S::didFinishShopTutorial},
        {"didFinishGreenWeaponTutorial", &S::didFinishGreenWeaponTutorial},
        {"didFinishBlueWeaponTutorial", &S::didFinishBlueWeaponTutorial},
        {"didFinishRedWeaponTutorial", &S::didFinishRedWeaponTutorial},
    }};
    return fields;
}
