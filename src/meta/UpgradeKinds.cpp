/*
 * Ties each kind to its record fields through pointers to members, so shared code can use
 * record.*entry.level without a branch per kind. Lookups go from index to name and back. Step
 * costs come from the record's tables, with -1 standing for no next step.
 */
#include "meta/UpgradeKinds.h"

#include "progress/SaveState.h"

const std::array<UpgradeKinds::Entry, UpgradeKinds::kCount>& UpgradeKinds::All() {
    // Rows must stay in the order of Kind, because Of indexes this array with the enum value.
    static const std::array<Entry, kCount> kinds{{
        {"Green", "GREEN TURRET", &SaveState::numberOfGreenCards, &SaveState::greenLevel},
        {"Fan", "FAN", &SaveState::numberOfFanCards, &SaveState::fanLevel},
        {"Magnet", "MAGNET", &SaveState::numberOfMagnetCards, &SaveState::magnetLevel},
        {"Blue", "BLUE TURRET", &SaveState::numberOfBlueCards, &SaveState::blueLevel},
        {"Tower", "TOWER", &SaveState::numberOfTowerCards, &SaveState::towerLevel},
        {"Tent", "TENT", &SaveState::numberOfTentCards, &SaveState::tentLevel},
        {"Red", "RED TURRET", &SaveState::numberOfRedCards, &SaveState::redLevel},
    }};
    return kinds;
}

std::string_view UpgradeKinds::TypeName(int i) {
    // Both -1 and 7 give "Red".
    return i >= 0 && i < kCount ? All()[static_cast<std::size_t>(i)].type : All()[Red].type;
}

UpgradeKinds::Kind UpgradeKinds::FromType(std::string_view type) {
    for (int i = 0; i < kCount; ++i)
        if (All()[static_cast<std::size_t>(i)].type == type) return static_cast<Kind>(i);
    // The match is exact, so "green" gives kCount, which must not be passed to Of.
    return kCount;
}

bool UpgradeKinds::HasNextStep(const SaveState& record, int level) {
    // With 4 card costs and 3 coin costs, level 2 has a next step and level 3 has none.
    return level >= 0 && level < static_cast<int>(record.numberOfCardsRequired.size()) &&
           level < static_cast<int>(record.numberOfCoinsRequired.size());
}

int UpgradeKinds::CardsRequired(const SaveState& record, int level) {
    return HasNextStep(record, level) ? record.numberOfCardsRequired[static_cast<std::size_t>(level)] : -1;
}

int UpgradeKinds::CoinsRequired(const SaveState& record, int level) {
    return HasNextStep(record, level) ? record.numberOfCoinsRequired[static_cast<std::size_t>(level)] : -1;
}
