/*
 * Offers a free chest once a cooldown has passed since the last one, and shows the time left until
 * then. The stamp of the last chest is held in `lastChest` and in the saved record; `Elapsed`
 * measures from it. Enabling the button either frees it or starts a coroutine that updates the
 * text each second, and disabling stops that coroutine.
 */
#include "meta/ChestFreeButton.h"

#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "progress/SaveManager.h"

namespace {
SaveState& Record() {
    return *SaveManager::instance->state;
}
constexpr std::int64_t kCooldownTicks = ChestFreeButton::kCooldownMinutes * engine::DateTime::kTicksPerMinute;
}  // namespace

// Shows what is left of thirty minutes: after 90 s the parts are 1 and 30, giving "28:30".
std::string ChestFreeButton::CountdownText(std::int64_t elapsed) {
    const std::int64_t seconds = elapsed / engine::DateTime::kTicksPerSecond;
    const int minutesPart = static_cast<int>((seconds / 60) % 60);
    const int secondsPart = static_cast<int>(seconds % 60);
    std::string text = std::to_string(29 - minutesPart);
    text += ':';
    text += std::to_string(60 - secondsPart);
    return text;
}

// A stamp later than the clock, as after the clock was set back, is moved to now in both places;
// elapsed time is then 0 and the full wait begins again.
std::int64_t ChestFreeButton::Elapsed() {
    const engine::DateTime now = services().clock().Now();
    if (now.TicksSince(lastChest) < 0) {
        lastChest = now;
        Record().lastFreeChest = now;
    }
    return now.TicksSince(lastChest);
}

void ChestFreeButton::OnEnable() {
    lastChest = Record().lastFreeChest;
    if (Elapsed() >= kCooldownTicks) {
        buyButton->SetInteractable(true);
        buttonText->SetText("FREE");
    } else {
        buyButton->SetInteractable(false);
        StartCountdown();
    }
}

void ChestFreeButton::OnDisable() {
    if (countdown_.valid()) StopCoroutine(countdown_);
    countdown_ = {};
}

void ChestFreeButton::ResetEverything() {
    const engine::DateTime now = services().clock().Now();
    lastChest = now;
    Record().lastFreeChest = now;
    buyButton->SetInteractable(false);
    StartCountdown();
}

// Stops a running countdown first, so that two never write to the same text.
void ChestFreeButton::StartCountdown() {
    if (countdown_.valid()) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
}

engine::Routine ChestFreeButton::Countdown() {
    for (;;) {
        // Measured afresh from the clock on each pass, so late wake-ups do not add up to an error.
        const std::int64_t elapsed = Elapsed();
        if (elapsed >= kCooldownTicks) {
            buyButton->SetInteractable(true);
            Record().lastFreeChest = services().clock().Now();
            buttonText->SetText("FREE");
            // Cleared before finishing, so that `OnDisable` and `StartCountdown` do not try to
            // stop a routine that has ended.
            countdown_ = {};
            co_return;
        }
        buttonText->SetText(CountdownText(elapsed));
        co_await engine::WaitForSeconds(1.0f);
    }
}

const engine::OperationTable& ChestFreeButton::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&ChestFreeButton::ResetEverything>("ResetEverything"),
    };
    return table;
}

void ChestFreeButton::OnCloned(const engine::CloneMap& map) {
    buyButton = map.Remap(buyButton);
    buttonText = map.Remap(buttonText);
}
