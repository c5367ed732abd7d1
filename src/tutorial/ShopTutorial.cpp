/*
 * Guides the player from a chest to one bought upgrade by keeping a hint over the control to
 * press. Start records the levels and card counts found in the save; ShowCards measures the
 * chest's gain against those counts, and Upgraded compares the levels to see that an upgrade took
 * place. Start therefore has to run before the chest's cards are credited. LateUpdate works out
 * the current step each frame from which buttons can be pressed, so no step counter is kept.
 */
#include "tutorial/ShopTutorial.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "progress/SaveManager.h"
#include "tutorial/TutorialController.h"

namespace {

// The save manager keeps ownership; callers must handle null, which means there is no manager or
// no loaded state.
SaveState* Record() {
    return SaveManager::instance ? SaveManager::instance->state.get() : nullptr;
}

// An unset button counts as not pressable, so its step is passed over.
bool Pressable(const engine::Button* b) {
    return b && b->interactable() && b->isActiveAndEnabled();
}

}  // namespace

void ShopTutorial::Start() {
    const SaveState* record = Record();
    if (!record) return;
    levelsAtStart_ = LevelSum();
    for (int k = 0; k < UpgradeKinds::kCount; ++k)
        cardsAtStart_[static_cast<std::size_t>(k)] = record->*UpgradeKinds::Of(static_cast<UpgradeKinds::Kind>(k)).cards;
}

// One sum is enough to notice an upgrade of any kind: levels 2, 1, 1 give 4, and raising one of
// them gives 5.
int ShopTutorial::LevelSum() const {
    const SaveState* record = Record();
    int sum = 0;
    if (record)
        for (const UpgradeKinds::Entry& e : UpgradeKinds::All()) sum += record->*e.level;
    return sum;
}

void ShopTutorial::OpenChest() {
    // Without a controller the opening is not marked as done, so a later call can still report it.
    if (opened_ || !tController) return;
    opened_ = true;
    tController->OpenChestEvent();
}

void ShopTutorial::ShowCards() {
    SaveState* record = Record();
    if (!record) return;
    // The kind the chest gave most cards of (the first in kind order on a tie), among the unlocked
    // kinds with an upgrade left; else the first such kind.
    kind_ = UpgradeKinds::kCount;
    int most = 0;
    // The saved count is capped so that k stays inside the per-kind arrays.
    const int unlocked = std::min(record->numberOfCardsUnlocked, static_cast<int>(UpgradeKinds::kCount));
    for (int k = 0; k < unlocked; ++k) {
        const auto kind = static_cast<UpgradeKinds::Kind>(k);
        if (!UpgradeKinds::HasNextStep(*record, record->*UpgradeKinds::Of(kind).level)) continue;
        const int gained = record->*UpgradeKinds::Of(kind).cards - cardsAtStart_[static_cast<std::size_t>(k)];
        // The first eligible kind is taken whatever it gained, and after that only a larger gain
        // replaces it. Gains of 0, 3, 3 select the second kind.
        if (kind_ == UpgradeKinds::kCount || gained > most) {
            kind_ = kind;
            most = gained;
        }
    }
    if (kind_ == UpgradeKinds::kCount) {
        // Nothing to upgrade (no kind found yet, or every one at its top): straight to the way out.
        services().log().Write("ShopTutorial: no kind has an upgrade left, so the tutorial ends here");
        // Marking the upgrade as done keeps a later Upgraded call from sending the event.
        upgraded_ = true;
        if (finishPanel) finishPanel->SetActive(true);
        return;
    }
    // The scene's gift: what the kind's next upgrade costs beyond what the player holds.
    const UpgradeKinds::Entry& e = UpgradeKinds::Of(kind_);
    const int level = record->*e.level;
    // Taking the larger value means the gift never lowers a balance: 4 cards against a cost of 10
    // become 10, while 12 stay 12.
    record->*e.cards = std::max(record->*e.cards, UpgradeKinds::CardsRequired(*record, level));
    record->numberOfCoins = std::max(record->numberOfCoins, UpgradeKinds::CoinsRequired(*record, level));
    cardLine_ = "Cards make a piece stronger. Tap the " + std::string(e.title) + " card.";
    upgradeLine_ = "Your cards and a gift of coins pay for it: tap UPGRADE!";
    if (cardScreen) cardScreen->SetActive(true);
}

void ShopTutorial::Upgraded() {
    // A press that raised no level leaves the sum unchanged and is ignored, so the step stays open
    // for another try.
    if (upgraded_ || LevelSum() <= levelsAtStart_) return;
    upgraded_ = true;
    if (tController) tController->UpgradeCardEvent();
    if (finishPanel) finishPanel->SetActive(true);
}

void ShopTutorial::LateUpdate() {
    // The furthest step whose control is up is the one to press.
    const std::size_t k = static_cast<std::size_t>(kind_);
    // Later steps are tested first, because earlier controls may still be pressable. Before a kind
    // is chosen, k is one past the end of both arrays, so the kind check must come before each
    // indexing.
    if (Pressable(finishButton))
        Point(finishButton, kFinishLine);
    else if (kind_ != UpgradeKinds::kCount && Pressable(upgradeButtons[k]))
        Point(upgradeButtons[k], upgradeLine_);
    else if (kind_ != UpgradeKinds::kCount && Pressable(kindCards[k]))
        Point(kindCards[k], cardLine_);
    else if (Pressable(summaryCloseButton))
        Point(summaryCloseButton, kCloseLine);
    else if (Pressable(nextButton))
        Point(nextButton, kNextLine);
    else if (Pressable(openButton))
        Point(openButton, kOpenLine);
    else
        Point(nullptr, {});
}

void ShopTutorial::Point(engine::Button* target, const std::string& text) {
    if (hint) {
        hint->gameObject().SetActive(target != nullptr);
        if (target) {
            // Over the control, a little larger than it; its place is read each frame, as a
            // card may still be sliding in.
            if (const auto* at = target->gameObject().GetComponent<engine::RectTransform>()) {
                const engine::RectTransform::Rect r = at->canvasRect();
                hint->SetSizeDelta(r.size + glm::vec2(36.0f));
                // The hint is placed by the control's centre: a corner at (10, 20) with size (100,
                // 40) gives (60, 40), and the hint measures 136 by 76.
                hint->SetCanvasPosition(r.min + r.size * 0.5f);
            }
        }
    }
    // The box above follows its control every frame, but the line and its text are touched only
    // when the target changes.
    if (target == pointedAt_) return;
    pointedAt_ = target;
    if (line) line->SetActive(target != nullptr);
    if (message) message->SetText(text);
}

const engine::OperationTable& ShopTutorial::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&ShopTutorial::OpenChest>("OpenChest"),
        engine::Op<&ShopTutorial::ShowCards>("ShowCards"),
        engine::Op<&ShopTutorial::Upgraded>("Upgraded"),
    };
    return table;
}

void ShopTutorial::OnCloned(const engine::CloneMap& map) {
    tController = map.Remap(tController);
    cardScreen = map.Remap(cardScreen);
    finishPanel = map.Remap(finishPanel);
    openButton = map.Remap(openButton);
    nextButton = map.Remap(nextButton);
    summaryCloseButton = map.Remap(summaryCloseButton);
    finishButton = map.Remap(finishButton);
    for (engine::Button*& b : kindCards) b = map.Remap(b);
    for (engine::Button*& b : upgradeButtons) b = map.Remap(b);
    hint = map.Remap(hint);
    line = map.Remap(line);
    message = map.Remap(message);
}
