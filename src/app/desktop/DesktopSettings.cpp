#include "app/desktop/DesktopSettings.h"

#include "engine/PreferenceStore.h"

namespace app {

DesktopSettings::DesktopSettings(engine::PreferenceStore& store) : store_(&store) {
    // Anything but "1" / "0" (a hand-edited file) leaves the default.
    const std::string mute = store.GetString(kMuteKey);
    muted_ = mute == "1";
    haptics_ = store.GetString(kHapticsKey) != "0";
}

void DesktopSettings::SetMuted(bool muted) {
    muted_ = muted;
    store_->SetString(kMuteKey, muted ? "1" : "0");
}

void DesktopSettings::SetHaptics(bool on) {
    haptics_ = on;
    store_->SetString(kHapticsKey, on ? "1" : "0");
}

}  // namespace app
