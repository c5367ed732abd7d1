/*
 * Checks the desktop's sound and haptics settings, kept in the preference store, and the shake and
 * glow shown for a haptic pulse. The settings test takes one file through several DesktopSettings
 * objects: one writes, one reads after the store is reopened, one starts from edited values. The
 * haptics test passes its times in as numbers, so it needs no waiting.
 */
#include "app/desktop/DesktopSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/HapticFeedback.h"
#include "engine/PreferenceStore.h"

namespace {

TEST(DesktopSettings, SoundAndHapticsPersistInThePreferenceStore) {
    const std::filesystem::path file = testing::TempDir() + "skiff-desktop-settings/preferences.xml";
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    {
        // This store and its settings end with the block, so the values read after it come from
        // the file and not from memory.
        engine::PreferenceStore store(file);
        app::DesktopSettings settings(store);
        EXPECT_FALSE(settings.muted());
        EXPECT_TRUE(settings.haptics());
        settings.SetMuted(true);
        settings.SetHaptics(false);
    }
    engine::PreferenceStore reopened(file);
    app::DesktopSettings settings(reopened);
    EXPECT_TRUE(settings.muted());
    EXPECT_FALSE(settings.haptics());
    // The progress record's key is left alone.
    EXPECT_FALSE(reopened.HasKey("save"));

    // A hand-edited value that is neither 0 nor 1 means the default.
    reopened.SetString(app::DesktopSettings::kMuteKey, "yes");
    reopened.SetString(app::DesktopSettings::kHapticsKey, "maybe");
    app::DesktopSettings edited(reopened);
    EXPECT_FALSE(edited.muted());
    EXPECT_TRUE(edited.haptics());

    // The game's settings screen writes the same keys; a reload follows it and says so once.
    reopened.SetString(app::DesktopSettings::kMuteKey, "1");
    // Reload returns whether a value changed: mute goes from its default to "1" here, and the
    // second call finds nothing new.
    EXPECT_TRUE(edited.Reload());
    EXPECT_TRUE(edited.muted());
    EXPECT_FALSE(edited.Reload());
}

TEST(HapticFeedback, EachPulseShakesAndGlowsForItsOwnTimeThenStops) {
    const engine::HapticPulse pulses[] = {engine::HapticPulse::SoftImpact, engine::HapticPulse::RigidImpact,
                                          engine::HapticPulse::Failure, engine::HapticPulse::Warning,
                                          engine::HapticPulse::Success};
    for (engine::HapticPulse p : pulses) {
        app::HapticFeedback f;
        EXPECT_FALSE(f.active(0.0));
        f.Play(p, 10.0);
        const auto look = app::HapticFeedback::LookOf(p);
        EXPECT_GT(f.Glow(10.001).a, 0.0f);
        // The bound is on the vector's length: with both axes at full strength it would be about
        // 1.41 times one axis, within the 1.5 allowed.
        EXPECT_LE(glm::length(f.Shake(10.01)), look.shake * 1.5f);
        // The end is exclusive: at exactly start plus duration the glow and the shake are already
        // zero, not merely small.
        EXPECT_EQ(f.Glow(10.0 + look.seconds).a, 0.0f);
        EXPECT_EQ(f.Shake(10.0 + look.seconds), glm::vec2(0.0f));
    }
    // A failure is felt more than a soft impact.
    EXPECT_GT(app::HapticFeedback::LookOf(engine::HapticPulse::Failure).shake,
              app::HapticFeedback::LookOf(engine::HapticPulse::SoftImpact).shake);
}

}  // namespace
