/*
 * Shows and changes the seven kinds' progress directly in the saved record, keeping no copy of
 * counts or levels here. Enabling the screen shows the unlocked cards and queues, by name, the
 * operation that fills each one. Cards and panels reach a kind's count and level through the
 * member pointers of its `UpgradeKinds` entry, and an upgrade writes the record first, then
 * rebuilds both views from it. The kind's number indexes both the `cards` list and the names
 * table, so their order must agree with the enum.
 */
#include "meta/CardsController.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "meta/UIController.h"
#include "meta/UpgradeCard.h"
#include "progress/SaveManager.h"

namespace {
// Follows the manager's instance and its state unchecked, so both must exist before this screen is
// enabled.
SaveState& Record() {
    return *SaveManager::instance->state;
}

// The operation that fills in a kind's small card, by the name the screen asks for it.
constexpr std::string_view kActivateCardNames[UpgradeKinds::kCount] = {
    "ActivateGreenCard", "ActivateFanCard",  "ActivateMagnetCard", "ActivateBlueCard",
    "ActivateTowerCard", "ActivateTentCard", "ActivateRedCard"};
}  // namespace

// Unlocking goes by position: with 3 kinds unlocked, cards 0 to 2 (Green, Fan, Magnet) are shown
// and the others hidden. Both branches set the state, so a card left on or off by an earlier visit
// is corrected.
void CardsController::OnEnable() {
    const int unlocked = Record().numberOfCardsUnlocked;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index < unlocked) {
            cards[i]->SetActive(true);
            // Only the seven kinds have a card to fill; a longer list shows the extra ones blank.
            if (index < UpgradeKinds::kCount) Invoke(kActivateCardNames[i], 0.0f);
        } else {
            cards[i]->SetActive(false);
        }
    }
    RefreshCoins();
    RefreshFound();
}

// The default branch serves Red and also any value outside the seven kinds, so no input leaves the
// switch without a panel.
UpgradeCard* CardsController::PanelOf(UpgradeKinds::Kind kind) const {
    switch (kind) {
        case UpgradeKinds::Green:
            return greenUpgradeCard;
        case UpgradeKinds::Fan:
            return fanUpgradeCard;
        case UpgradeKinds::Magnet:
            return magnetUpgradeCard;
        case UpgradeKinds::Blue:
            return blueUpgradeCard;
        case UpgradeKinds::Tower:
            return towerUpgradeCard;
        case UpgradeKinds::Tent:
            return tentUpgradeCard;
        default:
            return redUpgradeCard;
    }
}

void CardsController::ActivateCard(UpgradeKinds::Kind kind) {
    // The scene's list may be shorter than the seven kinds; a kind without a small card is
    // skipped, which lets `Upgrade` still go on to its panel.
    if (static_cast<std::size_t>(kind) >= cards.size()) return;
    UpgradeCard* card = cards[static_cast<std::size_t>(kind)]->GetComponent<UpgradeCard>();
    const SaveState& record = Record();
    const UpgradeKinds::Entry& k = UpgradeKinds::Of(kind);
    const int level = record.*k.level;
    // The requirement tables are read only when a next step exists; at the highest level the card
    // gets its level alone.
    if (UpgradeKinds::HasNextStep(record, level))
        card->ActivateCard(level, record.*k.cards, UpgradeKinds::CardsRequired(record, level));
    else
        card->ActivateMaxCard(level, false);
}

// Makes the same choice as the small card, but also passes the coin price and the balance.
void CardsController::ActivateUpgradePanel(UpgradeKinds::Kind kind) {
    UpgradeCard* panel = PanelOf(kind);
    const SaveState& record = Record();
    const UpgradeKinds::Entry& k = UpgradeKinds::Of(kind);
    const int level = record.*k.level;
    if (UpgradeKinds::HasNextStep(record, level))
        panel->ActivateCard(level, record.*k.cards, UpgradeKinds::CardsRequired(record, level),
                            UpgradeKinds::CoinsRequired(record, level), record.numberOfCoins);
    else
        panel->ActivateMaxCard(level, true);
    // Opened last, so the panel already holds this kind's numbers when it appears. When `Upgrade`
    // calls this, the panel is simply kept open.
    panel->gameObject().SetActive(true);
}

void CardsController::Upgrade(UpgradeKinds::Kind kind) {
    SaveState& record = Record();
    const UpgradeKinds::Entry& k = UpgradeKinds::Of(kind);
    // A copy, not a reference: both prices below must be those of the step being bought, even once
    // the record's level has gone up.
    const int level = record.*k.level;
    // The panel's button is off at the highest level; a call by name must not read past the tables.
    if (!UpgradeKinds::HasNextStep(record, level)) return;
    record.numberOfCoins -= UpgradeKinds::CoinsRequired(record, level);
    record.*k.cards -= UpgradeKinds::CardsRequired(record, level);
    record.*k.level += 1;
    // Both views read the record again, so they must come after the three changes above.
    ActivateCard(kind);
    ActivateUpgradePanel(kind);
    uiController->RefreshCoinsUI();
    std::string line = "kind upgraded: ";
    line += k.type;
    line += " to level ";
    // Stored levels count from 0 and the event's from 1: going from stored level 0 to 1 reports
    // "to level 2".
    line += std::to_string(record.*k.level + 1);
    runtime().events().Emit(line);
}

void CardsController::RefreshCoins() {
    coinstext->SetText(std::to_string(Record().numberOfCoins));
}

// With 3 kinds unlocked the text is "3/7". The 7 is written out here, so it has to be changed
// along with the number of kinds.
void CardsController::RefreshFound() {
    std::string found = std::to_string(Record().numberOfCardsUnlocked);
    found += "/7";
    foundText->SetText(std::move(found));
}

// Built once, on the first call, and shared by all instances. The names in `kActivateCardNames`
// must match entries here letter for letter, so rename both together.
const engine::OperationTable& CardsController::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&CardsController::ActivateGreenCard>("ActivateGreenCard"),
        engine::Op<&CardsController::ActivateFanCard>("ActivateFanCard"),
        engine::Op<&CardsController::ActivateMagnetCard>("ActivateMagnetCard"),
        engine::Op<&CardsController::ActivateBlueCard>("ActivateBlueCard"),
        engine::Op<&CardsController::ActivateTowerCard>("ActivateTowerCard"),
        engine::Op<&CardsController::ActivateTentCard>("ActivateTentCard"),
        engine::Op<&CardsController::ActivateRedCard>("ActivateRedCard"),
        engine::Op<&CardsController::ActivateGreenUpgradePanel>("ActivateGreenUpgradePanel"),
        engine::Op<&CardsController::ActivateFanUpgradePanel>("ActivateFanUpgradePanel"),
        engine::Op<&CardsController::ActivateMagnetUpgradePanel>("ActivateMagnetUpgradePanel"),
        engine::Op<&CardsController::ActivateBlueUpgradePanel>("ActivateBlueUpgradePanel"),
        engine::Op<&CardsController::ActivateTowerUpgradePanel>("ActivateTowerUpgradePanel"),
        engine::Op<&CardsController::ActivateTentUpgradePanel>("ActivateTentUpgradePanel"),
        engine::Op<&CardsController::ActivateRedUpgradePanel>("ActivateRedUpgradePanel"),
        engine::Op<&CardsController::UpgradeGreenCard>("UpgradeGreenCard"),
        engine::Op<&CardsController::UpgradeFanCard>("UpgradeFanCard"),
        engine::Op<&CardsController::UpgradeMagnetCard>("UpgradeMagnetCard"),
        engine::Op<&CardsController::UpgradeBlueCard>("UpgradeBlueCard"),
        engine::Op<&CardsController::UpgradeTowerCard>("UpgradeTowerCard"),
        engine::Op<&CardsController::UpgradeTentCard>("UpgradeTentCard"),
        engine::Op<&CardsController::UpgradeRedCard>("UpgradeRedCard"),
        engine::Op<&CardsController::RefreshCoins>("RefreshCoins"),
        engine::Op<&CardsController::RefreshFound>("RefreshFound"),
    };
    return table;
}

// Every pointer set in the scene is passed through the map; a new pointer field needs its own line
// here.
void CardsController::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(cards);
    fanUpgradeCard = map.Remap(fanUpgradeCard);
    magnetUpgradeCard = map.Remap(magnetUpgradeCard);
    towerUpgradeCard = map.Remap(towerUpgradeCard);
    tentUpgradeCard = map.Remap(tentUpgradeCard);
    greenUpgradeCard = map.Remap(greenUpgradeCard);
    blueUpgradeCard = map.Remap(blueUpgradeCard);
    redUpgradeCard = map.Remap(redUpgradeCard);
    coinstext = map.Remap(coinstext);
    foundText = map.Remap(foundText);
    uiController = map.Remap(uiController);
}
