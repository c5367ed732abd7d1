/*
 * Runs one chest from draw to summary. Enabling takes a snapshot of the record; opening draws
 * kinds from the unlocked ones, splits the cards and queues one turn-on per kind, which fills a
 * reveal slot and a summary slot and adds the cards to the record. `currentCard` serves twice: as
 * the next slot to fill, then, after a queued reset to 0, as the card being revealed. Two flags,
 * flipped by delayed calls, pace the reveal. Disabling saves the record and restores the starting
 * state.
 */
#include "meta/ChestController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "meta/Card.h"
#include "meta/CoinCard.h"
#include "meta/UIController.h"
#include "progress/SaveManager.h"

namespace {
// Requires a live save manager with a loaded state; neither pointer is checked.
SaveState& Record() {
    return *SaveManager::instance->state;
}

// Indexed by kind, so the order must be that of the enum, and each name must also appear in
// `Operations`.
constexpr std::string_view kTurnOnNames[UpgradeKinds::kCount] = {
    "TurnOnGreenCard", "TurnOnFanCard",  "TurnOnMagnetCard", "TurnOnBlueCard",
    "TurnOnTowerCard", "TurnOnTentCard", "TurnOnRedCard"};
}  // namespace

// The list is cleared before it is filled because this runs again from `Start`; otherwise each
// kind would be listed twice.
void ChestController::OnEnable() {
    orignalCardTypes.clear();
    for (const UpgradeKinds::Entry& k : UpgradeKinds::All()) orignalCardTypes.emplace_back(k.type);
    GetLevelData();
}

void ChestController::Start() {
    OnEnable();
}

// The copies stay as they are while the chest adds cards to the record, so the reveal and the
// summary both show the counts from before the chest.
void ChestController::GetLevelData() {
    const SaveState& r = Record();
    numberOfFanCards = r.numberOfFanCards;
    numberOfTowerCards = r.numberOfTowerCards;
    numberOfTentCards = r.numberOfTentCards;
    numberOfMagnetCards = r.numberOfMagnetCards;
    numberOfGreenCards = r.numberOfGreenCards;
    numberOfBlueCards = r.numberOfBlueCards;
    numberOfRedCards = r.numberOfRedCards;
    fanLevel = r.fanLevel;
    towerLevel = r.towerLevel;
    tentLevel = r.tentLevel;
    magnetLevel = r.magnetLevel;
    greenLevel = r.greenLevel;
    blueLevel = r.blueLevel;
    redLevel = r.redLevel;
    numberOfAvailableCards = r.numberOfCardsUnlocked;
    // The full list in kind order, locked kinds included; `numberOfAvailableCards` marks how many
    // at its front may be drawn.
    cardTypes = orignalCardTypes;
}

// The array repeats the enum's order, and `kind` must be one of the seven, since the index is not
// checked.
int ChestController::SnapshotCards(UpgradeKinds::Kind kind) const {
    const int counts[UpgradeKinds::kCount] = {numberOfGreenCards, numberOfFanCards,   numberOfMagnetCards,
                                              numberOfBlueCards,  numberOfTowerCards, numberOfTentCards,
                                              numberOfRedCards};
    return counts[kind];
}

int ChestController::SnapshotLevel(UpgradeKinds::Kind kind) const {
    const int levels[UpgradeKinds::kCount] = {greenLevel, fanLevel,  magnetLevel, blueLevel,
                                              towerLevel, tentLevel, redLevel};
    return levels[kind];
}

void ChestController::OpenChest1() {
    // A stored record may count more kinds than there are, or fewer than none.
    numberOfAvailableCards = std::clamp(numberOfAvailableCards, 0, static_cast<int>(cardTypes.size()));
    if (numberOfAvailableCards < maxNumberOfDifferentCards) maxNumberOfDifferentCards = numberOfAvailableCards;
    // With no kind to draw, or fewer than the chest must give, the chest gives coins only (the
    // summary says so) rather than drawing from an empty range.
    int k = 0;
    if (numberOfAvailableCards > 0 && minNumberOfDifferentCards <= maxNumberOfDifferentCards)
        k = services().random().Range(minNumberOfDifferentCards, maxNumberOfDifferentCards);
    // Every drawn kind needs a slot on the reveal and on the summary.
    const int slots = static_cast<int>(std::min(cards.size(), summaryCards.size()));
    // Each pick uses up one unlocked kind, so drawing no more than are available keeps
    // `PickAvailableCard` off an empty range.
    k = std::clamp(k, 0, std::min(slots, numberOfAvailableCards));
    drawn_ = k;
    {
        char line[96];
        // A long object name is cut off at the buffer's end, so the event line may be shortened.
        std::snprintf(line, sizeof line, "chest opened: %s, %d kind%s", gameObject().name().c_str(), k,
                      k == 1 ? "" : "s");
        runtime().events().Emit(line);
    }
    // Must come before the turn-ons run: each takes its number of cards from this list by slot.
    SplitCardsToIndividualcards(k, maxNumberOfCards);
    for (int i = 0; i < k; ++i) {
        const std::string type = PickAvailableCard();
        const UpgradeKinds::Kind kind = UpgradeKinds::FromType(type);
        if (kind != UpgradeKinds::kCount) Invoke(kTurnOnNames[kind], 0.0f);
    }
    // Queued behind the turn-ons, which count `currentCard` up as they fill slots; back at 0, the
    // reveal begins with the first card.
    Invoke<&ChestController::ResetCurrentCounter>(0.0f);
}

void ChestController::SplitCardsToIndividualcards(int numberOfCardsToCreate, int maxCards) {
    numberOfIndividualCards.assign(static_cast<std::size_t>(std::max(numberOfCardsToCreate, 0)), 0);
    int sum = 0;
    for (int& weight : numberOfIndividualCards) {
        weight = services().random().Range(5, 10);
        sum += weight;
    }
    for (int& part : numberOfIndividualCards) part = Share(part, sum, maxCards);
}

int ChestController::Share(int weight, int sum, int maxCards) {
    // Single precision, nearest with halves to even (the default rounding of the machine).
    const float share = static_cast<float>(weight) / static_cast<float>(sum) * static_cast<float>(maxCards);
    // `std::round` would differ on exact halves, turning 2.5 into 3.
    return static_cast<int>(std::nearbyint(share));
}

// Only the first `numberOfAvailableCards` entries are unlocked. Erasing one of them and lowering
// the count together keeps that true, so no kind is drawn twice and no locked kind moves into
// range. The caller must make sure at least one is left.
std::string ChestController::PickAvailableCard() {
    const int j = services().random().Range(0, numberOfAvailableCards);
    --numberOfAvailableCards;
    std::string type = cardTypes[static_cast<std::size_t>(j)];
    cardTypes.erase(cardTypes.begin() + j);
    return type;
}

// The level comes from the snapshot and `newCards` is handed over separately, so calling this
// before or after the record changes gives the same picture.
void ChestController::FillCard(engine::GameObject& slot, UpgradeKinds::Kind kind, int newCards) const {
    const int level = SnapshotLevel(kind);
    const int required = UpgradeKinds::HasNextStep(Record(), level) ? UpgradeKinds::CardsRequired(Record(), level)
                                                                    : Card::kNoRequirement;
    Card* card = slot.GetComponent<Card>();
    card->ActivateCard(UpgradeKinds::Of(kind).type, SnapshotCards(kind), newCards, level, required);
}

void ChestController::TurnOn(UpgradeKinds::Kind kind) {
    const std::size_t s = static_cast<std::size_t>(currentCard);
    // The slot must exist in all three lists, as each is indexed below. A refused kind adds
    // nothing to the record.
    if (s >= cards.size() || s >= summaryCards.size() || s >= numberOfIndividualCards.size()) {
        services().log().Write("ChestController: no card slot left on " + gameObject().name() +
                               "; give the screen as many slots as kinds it draws");
        return;
    }
    const int n = numberOfIndividualCards[s];
    cards[s]->SetActive(true);
    FillCard(*cards[s], kind, n);
    // Changes the record in memory only; `OnDisable` saves it.
    Record().*UpgradeKinds::Of(kind).cards += n;
    summaryCards[s]->SetActive(true);
    FillCard(*summaryCards[s], kind, n);
    // Slots are added in the order they are filled, so `activeCards` has the reveal's order and
    // its size marks the end.
    activeCards.push_back(cards[s]);
    ++currentCard;
    char line[64];
    std::snprintf(line, sizeof line, "chest card: %s x%d", std::string(UpgradeKinds::Of(kind).type).c_str(), n);
    runtime().events().Emit(line);
}

// Without an animator the step is logged and the reveal goes on, since its pace comes from the
// delayed calls and not from the animation.
void ChestController::Trigger(engine::GameObject& object, std::string_view trigger) {
    if (auto* animator = object.GetComponent<engine::Animator>())
        animator->SetTrigger(trigger);
    else
        services().log().Write("ChestController: " + object.name() + " has no Animator for \"" +
                               std::string(trigger) + "\"");
}

void ChestController::MoveToNextCard() {
    const std::size_t s = static_cast<std::size_t>(currentCard);
    // Tested before the flags, so a chest that drew no kinds goes to the summary on the first
    // call.
    if (s >= activeCards.size()) {
        summaryPanel->SetActive(true);
        if (noCardsNote) noCardsNote->SetActive(drawn_ == 0);
        chest->SetActive(false);
        cardHolder->SetActive(false);
        return;
    }
    // Both flags are false while a card moves. The reveal starts with `didCardsDisappear` true;
    // showing a card clears it, and 0.2 s later `ChangeAppear` marks the card as fully in.
    if (didCardsDisappear) {
        if (didCardAppear) return;
        Trigger(*activeCards[s], "CardAppear");
        Invoke<&ChestController::ChangeAppear>(0.2f);
        didCardsDisappear = !didCardsDisappear;
        return;
    }
    if (!didCardAppear) return;  // still coming in
    Trigger(*activeCards[s], "CardDisappear");
    Invoke<&ChestController::ChangeDisappear>(0.2f);
    didCardAppear = !didCardAppear;
    // The 0.3 s must stay longer than the 0.2 s above: the next card is shown only once
    // `ChangeDisappear` has set its flag, and an earlier call would be ignored.
    Invoke<static_cast<void (ChestController::*)()>(&ChestController::MoveToNextCard)>(0.3f);
    ++currentCard;
}

void ChestController::MoveToNextCard(float delay) {
    Invoke<static_cast<void (ChestController::*)()>(&ChestController::MoveToNextCard)>(delay);
}

// The amount is drawn once, so the reveal, the summary and the record agree. The record is raised
// before the UI's coin texts are refreshed.
void ChestController::ActivateCoinHolder() {
    const int amount = services().random().Range(minCoinAmount, maxCoinAmount);
    coinCard->ActivateCoin(amount);
    summaryCoinCard->gameObject().SetActive(true);
    summaryCoinCard->ActivateCoin(amount);
    Trigger(coinCard->gameObject(), "CardAppear");
    Record().numberOfCoins += amount;
    uiController->RefreshCoinsUI();
    char line[48];
    std::snprintf(line, sizeof line, "chest coins: +%d", amount);
    runtime().events().Emit(line);
}

void ChestController::ActivateCoinHolder(float delay) {
    Invoke<static_cast<void (ChestController::*)()>(&ChestController::ActivateCoinHolder)>(delay);
}

// The save comes first, writing out the cards and coins that were so far only added in memory.
void ChestController::OnDisable() {
    SaveManager::instance->Save();
    holder->SetActive(true);
    cardTypes = orignalCardTypes;
    // These three values are the state a reveal starts from: first slot, nothing on screen,
    // nothing coming in.
    currentCard = 0;
    didCardsDisappear = true;
    didCardAppear = false;
    numberOfAvailableCards = static_cast<int>(cardTypes.size());
    activeCards.clear();
    cardHolder->SetActive(false);
    chestHolder->SetTrigger("Reset");
    for (engine::GameObject* slot : summaryCards) slot->SetActive(false);
    summaryPanel->SetActive(false);
    chest->SetActive(true);
    chestButton->SetActive(true);
    ResetCards();
    // Slots a smaller chest does not fill must not show the last chest's cards.
    for (engine::GameObject* slot : cards) slot->SetActive(false);
    // The second child is the closed purse; the count is checked because a screen may have none.
    if (coinHolder->childCount() > 1) coinHolder->GetChild(1).SetActive(true);
    // A chest whose reveal was left half-way must not go on revealing once closed.
    CancelInvoke();
    drawn_ = 0;
}

void ChestController::ResetCards() {
    for (engine::GameObject* slot : activeCards)
        if (Card* card = slot->GetComponent<Card>()) card->ResetCard();
    coinCard->ResetCard();
}

// The casts pick the overload without arguments, since `MoveToNextCard` and `ActivateCoinHolder`
// also have one taking a delay.
const engine::OperationTable& ChestController::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&ChestController::OpenChest1>("OpenChest1"),
        engine::Op<&ChestController::TurnOnFanCard>("TurnOnFanCard"),
        engine::Op<&ChestController::TurnOnTowerCard>("TurnOnTowerCard"),
        engine::Op<&ChestController::TurnOnTentCard>("TurnOnTentCard"),
        engine::Op<&ChestController::TurnOnMagnetCard>("TurnOnMagnetCard"),
        engine::Op<&ChestController::TurnOnGreenCard>("TurnOnGreenCard"),
        engine::Op<&ChestController::TurnOnBlueCard>("TurnOnBlueCard"),
        engine::Op<&ChestController::TurnOnRedCard>("TurnOnRedCard"),
        engine::Op<&ChestController::ResetCurrentCounter>("ResetCurrentCounter"),
        engine::Op<static_cast<void (ChestController::*)()>(&ChestController::MoveToNextCard)>("MoveToNextCard"),
        engine::Op<&ChestController::ChangeAppear>("ChangeAppear"),
        engine::Op<&ChestController::ChangeDisappear>("ChangeDisappear"),
        engine::Op<static_cast<void (ChestController::*)()>(&ChestController::ActivateCoinHolder)>(
            "ActivateCoinHolder"),
        engine::Op<&ChestController::ResetCards>("ResetCards"),
    };
    return table;
}

void ChestController::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(cards);
    map.RemapAll(summaryCards);
    summaryPanel = map.Remap(summaryPanel);
    chest = map.Remap(chest);
    cardHolder = map.Remap(cardHolder);
    holder = map.Remap(holder);
    chestButton = map.Remap(chestButton);
    coinHolder = map.Remap(coinHolder);
    chestHolder = map.Remap(chestHolder);
    coinCard = map.Remap(coinCard);
    summaryCoinCard = map.Remap(summaryCoinCard);
    uiController = map.Remap(uiController);
    noCardsNote = map.Remap(noCardsNote);
    // Filled at run time rather than in the scene, but it points at the same slots as `cards` and
    // so needs remapping too.
    map.RemapAll(activeCards);
}
