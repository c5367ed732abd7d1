#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The special offer's countdown: what is left of the 24 hours from the record's
/// `firstEnteredgame`, as "23:59" down to "0:0" and a bar that drains, refreshed every minute of
/// game time while shown.
class OfferButton final : public engine::Behaviour<OfferButton> {
public:
    // Set in the scene.
    engine::Image* fillImage = nullptr;
    engine::Text* timeText = nullptr;

    // Run-time.
    engine::DateTime firstEnteredTime;

    void OnEnable() override;
    void OnDisable() override;
    void CheckTime();

    /// The text and the bar for `elapsed` ticks of the window. A window that has not begun yet
    /// (a clock set back) reads as just begun.
    static std::string TimeText(std::int64_t elapsed);
    static float FillAmount(std::int64_t elapsed);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Countdown();
    engine::RoutineId countdown_;
};
