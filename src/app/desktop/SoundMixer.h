#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "app/desktop/SoundSynth.h"

namespace engine {
class AudioSource;
class Runtime;
}  // namespace engine

namespace app {

/// Plays the scene's audio sources with the synthesized sounds.
///
/// Sync (main thread, once a frame) follows every running AudioSource: a playing source has a
/// voice of its clip's sound, restarted when its play count changes, looping with `loop`, at
/// its volume, silent while muted; a stopped, disabled or vanished source's voice fades out.
/// It also drains each source's one-shot queue into voices of their own (a muted source's
/// one-shots stay silent). Mix (the audio thread) adds the voices up. The two must not run at
/// the same time: the caller locks the audio device around Sync.
///
/// Level changes glide over a few milliseconds, so muting the raft's motion loop or a stop never
/// clicks; the sum passes a soft limiter, so the output stays within -1..1. A source is told
/// apart only by its address and play count, and never read after it has gone, so scene loads
/// are harmless. A steady frame allocates nothing.
class SoundMixer {
public:
    static constexpr std::size_t kVoices = 32;

    /// Synthesizes every sound now.
    explicit SoundMixer(int sampleRate = 48000);

    int sampleRate() const { return rate_; }
    /// Silences everything (the player's sound setting); voices go on, unheard.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    void Sync(engine::Runtime& runtime);
    /// Fills `frames` stereo frames (left, right) of `out`.
    void Mix(float* out, std::size_t frames);

    const SynthSound& SoundOf(SoundKind kind) const { return bank_[static_cast<std::size_t>(kind)]; }
    /// Voices sounding or fading, for tests and the debug line.
    std::size_t activeVoices() const;
    /// One-shots started since the mixer was made.
    std::uint64_t oneShotsPlayed() const { return oneShots_; }

private:
    struct Voice {
        bool used = false;
        const SynthSound* sound = nullptr;
        std::size_t position = 0;
        bool loop = false;
        bool finished = false;  // a one-time sound that reached its end; the source still plays
        float gain = 0.0f;      // current level
        float target = 0.0f;    // the level it glides to; the voice ends when both reach 0 and it is released
        bool released = false;  // no source wants it any more
        const engine::AudioSource* source = nullptr;  // null for one-shots; compared, never read
        std::uint64_t playCount = 0;
        std::uint64_t started = 0;
        bool seen = false;
    };
    Voice* Allocate();
    Voice* VoiceOf(const engine::AudioSource* source);
    void Follow(engine::AudioSource& source);

    int rate_;
    std::array<SynthSound, kSoundKinds> bank_;
    std::array<Voice, kVoices> voices_{};
    std::vector<engine::AudioSource*> sources_;
    bool muted_ = false;
    float master_ = 1.0f;
    std::uint64_t starts_ = 0;
    std::uint64_t oneShots_ = 0;
};

}  // namespace app
