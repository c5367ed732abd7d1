#include "app/desktop/SoundMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "fixtures/SceneFixture.h"

namespace {

constexpr int kRate = 8000;  // small buffers; the mixer works at any rate

struct MixerFixture : fixtures::SceneFixture {
    MixerFixture()
        : fixtures::SceneFixture([](engine::Scene& scene) {
              auto& raft = scene.CreateObject("Raft");
              auto& motion = raft.AddComponent<engine::AudioSource>("RaftMotionLoop");
              motion.SetLoop(true);
              motion.SetPlayOnAwake(false);
              auto& effects = scene.CreateObject("Effects").AddComponent<engine::AudioSource>();
              effects.SetPlayOnAwake(false);
          }),
          mixer(kRate) {}

    engine::AudioSource& motion() { return *scene().Find("Raft")->GetComponent<engine::AudioSource>(); }
    engine::AudioSource& effects() { return *scene().Find("Effects")->GetComponent<engine::AudioSource>(); }

    /// Mixes `seconds` and returns the loudest sample.
    float Loudest(double seconds) {
        buffer.assign(static_cast<std::size_t>(seconds * kRate) * 2, 0.0f);
        mixer.Mix(buffer.data(), buffer.size() / 2);
        float peak = 0.0f;
        for (float v : buffer) peak = std::max(peak, std::abs(v));
        return peak;
    }

    app::SoundMixer mixer;
    std::vector<float> buffer;
};

TEST(SoundMixer, FollowsASourceThroughPlayMuteAndStop) {
    MixerFixture f;
    f.mixer.Sync(f.runtime());
    EXPECT_EQ(f.Loudest(0.1), 0.0f);

    f.motion().Play();
    f.mixer.Sync(f.runtime());
    EXPECT_GT(f.Loudest(0.2), 0.05f);
    // A loop goes on past the end of its sound.
    f.Loudest(f.mixer.SoundOf(app::SoundKind::MotionLoop).seconds());
    EXPECT_GT(f.Loudest(0.2), 0.05f);

    // Muted (the raft stopped moving): silent after a short glide, and heard again when unmuted.
    f.motion().SetMute(true);
    f.mixer.Sync(f.runtime());
    f.Loudest(0.05);
    EXPECT_LT(f.Loudest(0.1), 1e-3f);
    f.motion().SetMute(false);
    f.mixer.Sync(f.runtime());
    f.Loudest(0.05);
    EXPECT_GT(f.Loudest(0.2), 0.05f);

    f.motion().Stop();
    f.mixer.Sync(f.runtime());
    f.Loudest(0.05);
    EXPECT_LT(f.Loudest(0.1), 1e-3f);
    EXPECT_EQ(f.mixer.activeVoices(), 0u);
}

TEST(SoundMixer, AVanishedSourceFadesOutWithoutBeingRead) {
    MixerFixture f;
    f.motion().Play();
    f.mixer.Sync(f.runtime());
    f.Loudest(0.1);
    // A scene load ends the source; the mixer only knew its address.
    f.runtime().RegisterScene("Empty", [](engine::Scene&) {});
    f.runtime().LoadSceneNow("Empty");
    f.mixer.Sync(f.runtime());
    f.Loudest(0.05);
    EXPECT_LT(f.Loudest(0.1), 1e-3f);
    EXPECT_EQ(f.mixer.activeVoices(), 0u);
}

TEST(SoundMixer, DrainsOneShotsAndPlaysEachOnce) {
    MixerFixture f;
    f.effects().PlayOneShot("Pickup");
    f.effects().PlayOneShot("Shot", 0.5f);
    f.mixer.Sync(f.runtime());
    EXPECT_EQ(f.effects().pendingOneShots(), 0u);
    EXPECT_EQ(f.mixer.oneShotsPlayed(), 2u);
    EXPECT_EQ(f.mixer.activeVoices(), 2u);
    EXPECT_GT(f.Loudest(0.1), 0.1f);
    // Both end with their sounds (the longer, the pickup, is under 0.4 s) and nothing repeats.
    f.Loudest(0.5);
    f.mixer.Sync(f.runtime());
    EXPECT_EQ(f.mixer.activeVoices(), 0u);
    EXPECT_EQ(f.Loudest(0.1), 0.0f);

    // A muted source's one-shots are not heard, but still taken off its queue.
    f.effects().SetMute(true);
    f.effects().PlayOneShot("Pickup");
    f.mixer.Sync(f.runtime());
    EXPECT_EQ(f.effects().pendingOneShots(), 0u);
    EXPECT_EQ(f.Loudest(0.1), 0.0f);
}

TEST(SoundMixer, ManyLoudSoundsAtOnceStayWithinRange) {
    MixerFixture f;
    for (int i = 0; i < 12; ++i) f.effects().PlayOneShot("BarrelExplosion");
    f.mixer.Sync(f.runtime());
    const float peak = f.Loudest(0.5);
    EXPECT_GT(peak, 0.9f);
    EXPECT_LE(peak, 1.0f);
}

TEST(SoundMixer, TheSoundSettingSilencesEverything) {
    MixerFixture f;
    f.mixer.SetMuted(true);
    f.motion().Play();
    f.effects().PlayOneShot("Win");
    f.mixer.Sync(f.runtime());
    f.Loudest(0.05);
    EXPECT_LT(f.Loudest(0.2), 1e-3f);
    f.mixer.SetMuted(false);
    f.Loudest(0.05);
    EXPECT_GT(f.Loudest(0.2), 0.05f);
}

}  // namespace
