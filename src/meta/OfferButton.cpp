/*
 * Turns the ticks since a saved start time into a countdown text and a bar fill. Enabling reads
 * that time before it starts the coroutine, which refreshes both widgets and then waits, until
 * disabling stops it.
 */
#include "meta/OfferButton.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "progress/SaveManager.h"

std::string OfferButton::TimeText(std::int64_t elapsed) {
    const std::int64_t minutes = std::max<std::int64_t>(elapsed, 0) / engine::DateTime::kTicksPerMinute;
    const int hoursPart = static_cast<int>((minutes / 60) % 24);
    const int minutesPart = static_cast<int>(minutes % 60);
    // Counting from 23 and 59 makes the first minute read "23:59". After 125 minutes the parts are
    // 2 and 5, giving "21:54"; single digits are not padded.
    std::string text = std::to_string(23 - hoursPart);
    text += ':';
    text += std::to_string(59 - minutesPart);
    return text;
}

float OfferButton::FillAmount(std::int64_t elapsed) {
    // Total minutes with their fraction, as the bar drains smoothly between refreshes.
    const double minutes = static_cast<double>(std::max<std::int64_t>(elapsed, 0)) /
                           static_cast<double>(engine::DateTime::kTicksPerMinute);
    // 1440 is the minutes in 24 hours: 360 elapsed minutes leave 0.75 of the bar.
    return (1440.0f - static_cast<float>(minutes)) / 1440.0f;
}

void OfferButton::OnEnable() {
    firstEnteredTime = SaveManager::instance->state->firstEnteredgame;
    countdown_ = StartCoroutine(Countdown());
}

void OfferButton::OnDisable() {
    if (countdown_.valid()) StopCoroutine(countdown_);
    // Clearing the id keeps a later disable from stopping a routine that has already been stopped.
    countdown_ = {};
}

void OfferButton::CheckTime() {
    const std::int64_t elapsed = services().clock().Now().TicksSince(firstEnteredTime);
    timeText->SetText(TimeText(elapsed));
    fillImage->SetFillAmount(FillAmount(elapsed));
}

engine::Routine OfferButton::Countdown() {
    for (;;) {
        CheckTime();
        co_await engine::WaitForSeconds(60.0f);
    }
}

void OfferButton::OnCloned(const engine::CloneMap& map) {
    fillImage = map.Remap(fillImage);
    timeText = map.Remap(timeText);
}
