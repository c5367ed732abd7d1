#include "progress/SaveState.h"

#include <array>

#include "engine/Clock.h"

SaveState::SaveState(const engine::Clock& clock)
    : lastFreeChest(clock.Now().AddMinutes(-30)), firstEnteredgame(clock.Now()) {}

std::span<const RecordField<SaveState>> SaveState::Fields() {
    using S = SaveState;
    static const std::array<RecordField<S>, 33> fields{{
        {"numOfCompLevels", &S::numOfCompLevels},
        {"numberOfFanCards", &S::numberOfFanCards},
        {"numberOfTowerCards", &S::numberOfTowerCards},
        {"numberOfTentCards", &S::numberOfTentCards},
        {"numberOfMagnetCards", &S::numberOfMagnetCards},
        {"numberOfGreenCards", &S::numberOfGreenCards},
        {"numberOfBlueCards", &S::numberOfBlueCards},
        {"numberOfRedCards", &S::numberOfRedCards},
        {"numberOfCardsRequired", &S::numberOfCardsRequired},
        {"numberOfCoinsRequired", &S::numberOfCoinsRequired},
        {"fanLevel", &S::fanLevel},
        {"towerLevel", &S::towerLevel},
        {"tentLevel", &S::tentLevel},
        {"magnetLevel", &S::magnetLevel},
        {"greenLevel", &S::greenLevel},
        {"blueLevel", &S::blueLevel},
        {"redLevel", &S::redLevel},
        {"numberOfCardsAvailable", &S::numberOfCardsAvailable},
        {"numberOfGems", &S::numberOfGems},
        {"numberOfCoins", &S::numberOfCoins},
        {"numberOfCardsUnlocked", &S::numberOfCardsUnlocked},
        {"didUnlockWeapons", &S::didUnlockWeapons},
        {"lastFreeChest", &S::lastFreeChest},
        {"firstEnteredgame", &S::firstEnteredgame},
        {"didBuyDiscount", &S::didBuyDiscount},
        {"didBuyStarter", &S::didBuyStarter},
        {"minutesSpent", &S::minutesSpent},
        {"didMakeFirstPurchase", &S::didMakeFirstPurchase},
        {"didFinishTraining", &S::didFinishTraining},
        {"didFinishShopTutorial", &S::didFinishShopTutorial},
        {"didFinishGreenWeaponTutorial", &S::didFinishGreenWeaponTutorial},
        {"didFinishBlueWeaponTutorial", &S::didFinishBlueWeaponTutorial},
        {"didFinishRedWeaponTutorial", &S::didFinishRedWeaponTutorial},
    }};
    return fields;
}
