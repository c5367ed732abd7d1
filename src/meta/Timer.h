#pragma once
#include <string_view>

#include "engine/Component.h"

/// The play-time counter: one per run of the game, kept across scene loads. It counts seconds of
/// game time and adds a minute to the record's `minutesSpent` every 60 of them, reporting each
/// minute to the attribution service; a pause stops the counting and saves the record, and each
/// gain of focus starts counting again. A part minute carries over a pause.
class Timer final : public engine::Behaviour<Timer> {
public:
    /// The attribution token of the play-time event.
    static constexpr std::string_view kPlayTimeToken = "m7tz3p";

    // Run-time.
    int secondsCounter = -1;

    /// Keeps its object across loads and starts counting.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    /// The play-time event with the minutes so far.
    void SendEvent();

    const engine::OperationTable& Operations() const override;

private:
    engine::Routine CountTime();
};
