/*
 * Checks the generated sounds as plain sample data, with no audio device. One parameterised test
 * makes each listed kind at 48000 samples a second and measures its length, peak and ends; the
 * other tests cover repeatability and the choice of a kind from a clip's name.
 */
#include "app/desktop/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct SoundCase {
    app::SoundKind kind;
    // Both bounds are inclusive, in seconds.
    double minSeconds, maxSeconds;
};

class Synthesized : public testing::TestWithParam<SoundCase> {};

TEST_P(Synthesized, HaveTheirLengthAndNeverClipOrClick) {
    const SoundCase& c = GetParam();
    const app::SoundSynth synth(48000);
    const app::SynthSound s = synth.Make(c.kind);
    const std::string name(app::SoundKindName(c.kind));
    EXPECT_EQ(s.sampleRate, 48000);
    EXPECT_GE(s.seconds(), c.minSeconds) << name;
    EXPECT_LE(s.seconds(), c.maxSeconds) << name;
    float peak = 0.0f;
    for (float v : s.samples) {
        // This has to be checked apart from the peak: std::max(peak, NaN) keeps the old peak, so a
        // NaN would slip through the range checks below.
        ASSERT_TRUE(std::isfinite(v)) << name;
        peak = std::max(peak, std::abs(v));
    }
    // The small margin allows for float rounding at the limit itself.
    EXPECT_LE(peak, app::SoundSynth::kPeak + 1e-6f) << name;
    EXPECT_GT(peak, 0.2f) << name << " is nearly silent";
    if (s.seamlessLoop) {
        // The end runs on into the start: no jump bigger than the sound's own steps.
        float biggestStep = 0.0f;
        // Measures the largest change between neighbouring samples, which serves as the yardstick
        // for the seam where the loop restarts.
        for (std::size_t i = 1; i < s.samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(s.samples[i] - s.samples[i - 1]));
        // If the biggest inner step is 0.02, the jump from the last sample back to the first may
        // be at most 0.03.
        EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), biggestStep * 1.5f) << name;
    } else {
        // Starts and ends at rest.
        EXPECT_LT(std::abs(s.samples.front()), 1e-3f) << name;
        // A one-shot that ended away from zero would stop with an audible click.
        EXPECT_LT(std::abs(s.samples.back()), 1e-3f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, Synthesized,
    testing::Values(SoundCase{app::SoundKind::Pickup, 0.1, 0.4},
                    SoundCase{app::SoundKind::Refused, 0.15, 0.5},
                    SoundCase{app::SoundKind::Explosion, 0.5, 1.5},
                    SoundCase{app::SoundKind::Shot, 0.05, 0.3}, SoundCase{app::SoundKind::Shout, 0.2, 0.6},
                    SoundCase{app::SoundKind::Lose, 0.6, 2.0}, SoundCase{app::SoundKind::Win, 0.6, 2.0},
                    SoundCase{app::SoundKind::BossWarning, 0.6, 2.0},
                    SoundCase{app::SoundKind::MotionLoop, 1.0, 4.0},
                    SoundCase{app::SoundKind::Button, 0.02, 0.15}, SoundCase{app::SoundKind::Chest, 0.4, 1.5},
                    SoundCase{app::SoundKind::Horn, 0.5, 2.0}, SoundCase{app::SoundKind::Blip, 0.03, 0.2}));

TEST(SoundSynth, MakesTheSameSoundEveryTime) {
    const app::SoundSynth synth;
    // The vectors are compared sample by sample without tolerance, so a generator whose state
    // carried over from one Make to the next would fail here.
    EXPECT_EQ(synth.Make(app::SoundKind::Explosion).samples, synth.Make(app::SoundKind::Explosion).samples);
    EXPECT_TRUE(synth.Make(app::SoundKind::MotionLoop).seamlessLoop);
    EXPECT_FALSE(synth.Make(app::SoundKind::Shot).seamlessLoop);
}

TEST(SoundSynth, ClipNamesPickTheirSoundByTheirWords) {
    // Words may be parted by capitals, underscores or hyphens, and the deciding word need not come
    // first: "raft_part_pickup" gives Pickup and "turret-fire-02" gives Shot.
    const std::pair<const char*, app::SoundKind> cases[] = {
        {"Pickup", app::SoundKind::Pickup},
        {"raft_part_pickup", app::SoundKind::Pickup},
        {"UnitRefused", app::SoundKind::Refused},
        {"BarrelExplosion", app::SoundKind::Explosion},
        {"Shot", app::SoundKind::Shot},
        {"turret-fire-02", app::SoundKind::Shot},
        {"CrewShout", app::SoundKind::Shout},
        {"Lose", app::SoundKind::Lose},
        {"LevelWin", app::SoundKind::Win},
        {"BossWarning", app::SoundKind::BossWarning},
        {"RaftMotionLoop", app::SoundKind::MotionLoop},
        {"ButtonClick", app::SoundKind::Button},
        {"ChestOpen", app::SoundKind::Chest},
        {"Horn", app::SoundKind::Horn},
        // Unknown, empty, or a word only inside another word: the soft blip.
        {"Whistle", app::SoundKind::Blip},
        {"", app::SoundKind::Blip},
        {"Winding", app::SoundKind::Blip},
    };
    for (const auto& [clip, kind] : cases) EXPECT_EQ(app::SoundKindForClip(clip), kind) << clip;
}

}  // namespace
