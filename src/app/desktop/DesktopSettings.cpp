/*
 * Mirrors two switches of the preference store in memory, so reading them is cheap and each change
 * is stored at once.
 */
#include "app/desktop/DesktopSettings.h"

#include "engine/PreferenceStore.h"

namespace app {

DesktopSettings::DesktopSettings(engine::PreferenceStore& store) : store_(&store) {
    Reload();
}

bool DesktopSettings::Reload() {
    // Anything but "1" / "0" (a hand-edited file) leaves the default.
    const bool muted = store_->GetString(kMuteKey) == "1";
    const bool haptics = store_->GetString(kHapticsKey) != "0";
    const bool changed = muted != muted_ || haptics != haptics_;
    muted_ = muted;
    haptics_ = haptics;
    return changed;
}

void DesktopSettings::SetMuted(bool muted) {
    // With the copy updated too, the next Reload reports no change from this call.
    muted_ = muted;
    store_->SetString(kMuteKey, muted ? "1" : "0");
}

void DesktopSettings::SetHaptics(bool on) {
    haptics_ = on;
    store_->SetString(kHapticsKey, on ? "1" : "0");
}

}  // namespace app
