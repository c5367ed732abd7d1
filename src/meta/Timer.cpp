/*
 * Runs a once-a-second coroutine that turns seconds into recorded minutes and reports each of
 * them.
 */
#include "meta/Timer.h"

#include <string>

#include "engine/AttributionEvent.h"
#include "engine/Runtime.h"
#include "progress/SaveManager.h"

void Timer::Start() {
    runtime().DontDestroyOnLoad(gameObject());
    StartCoroutine(CountTime());
}

engine::Routine Timer::CountTime() {
    for (;;) {
        // Counts before waiting, so the -1 start becomes 0 at once and the first minute falls
        // after 60 waits.
        ++secondsCounter;
        if (secondsCounter >= 60) {
            ++SaveManager::instance->state->minutesSpent;
            // Sent after the increment, so the event carries the total including this minute.
            SendEvent();
            secondsCounter = 0;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void Timer::SendEvent() {
    engine::AttributionEvent event(kPlayTimeToken);
    event.AddCallbackParameter("time", std::to_string(SaveManager::instance->state->minutesSpent));
    services().attribution().TrackEvent(event);
}

void Timer::OnApplicationPause(bool paused) {
    // Resuming is left to OnApplicationFocus.
    if (!paused) return;
    StopAllCoroutines();
    SaveManager::instance->Save();
}

void Timer::OnApplicationFocus(bool focused) {
    if (focused) StartCoroutine(CountTime());
}

const engine::OperationTable& Timer::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Timer::CountTime>("CountTime"),
    };
    return table;
}
