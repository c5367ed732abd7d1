#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The free chest's button: usable ("FREE") once 30 minutes of the device clock have passed since
/// the record's `lastFreeChest`, otherwise off with the time left ("29:60" just after a chest,
/// "0:9" with nine seconds to go), counted down once a second of game time.
class ChestFreeButton final : public engine::Behaviour<ChestFreeButton> {
public:
    static constexpr int kCooldownMinutes = 30;

    // Set in the scene.
    engine::Button* buyButton = nullptr;
    engine::Text* buttonText = nullptr;

    // Run-time.
    engine::DateTime lastChest;

    void OnEnable() override;
    void OnDisable() override;
    /// The button's own click, once the free chest is granted: the cooldown starts again now.
    void ResetEverything();

    /// The countdown's text for `elapsed` ticks since the last chest (below 30 minutes).
    static std::string CountdownText(std::int64_t elapsed);

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Countdown();
    /// Ticks since `lastChest`; a clock set back before it restarts the cooldown from now, so the
    /// countdown never runs past 30 minutes nor below zero.
    std::int64_t Elapsed();
    void StartCountdown();
    engine::RoutineId countdown_;
};
