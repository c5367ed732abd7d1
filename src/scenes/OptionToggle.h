#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Text;
}  // namespace engine

namespace scenes {

/// A control for one of the player's switches kept in the preference store (the sound, the
/// haptic shake): its operation "Toggle" flips the stored value, which the front end follows,
/// and its caption says the switch's state; it reads the store again each time it shows, so the
/// front end's own keys and this control always agree.
class OptionToggle final : public engine::Behaviour<OptionToggle> {
public:
    std::string key;
    /// The stored value that means on ("0" for a mute switch, "1" for a haptics switch); any
    /// other value, none included, is `defaultOn`.
    std::string onValue = "1";
    std::string offValue = "0";
    bool defaultOn = true;
    engine::Text* label = nullptr;
    std::string onCaption;
    std::string offCaption;

    void OnEnable() override;
    void Toggle();
    bool IsOn() const;

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Show();
};

}  // namespace scenes
