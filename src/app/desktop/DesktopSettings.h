#pragma once

namespace engine {
class PreferenceStore;
}

namespace app {

/// The desktop's own switches, kept in the preference store beside the progress record:
/// sound on or off ("desktop.mute", key M) and the haptic shake and glow ("desktop.haptics", key H).
class DesktopSettings {
public:
    static constexpr const char* kMuteKey = "desktop.mute";
    static constexpr const char* kHapticsKey = "desktop.haptics";

    explicit DesktopSettings(engine::PreferenceStore& store);

    bool muted() const { return muted_; }
    bool haptics() const { return haptics_; }
    /// Reads both switches from the store again (the game's settings screen writes them too);
    /// true when either changed.
    bool Reload();
    /// Change and store at once.
    void SetMuted(bool muted);
    void SetHaptics(bool on);

private:
    engine::PreferenceStore* store_;
    bool muted_ = false;
    bool haptics_ = true;
};

}  // namespace app
