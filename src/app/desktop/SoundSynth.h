#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

/// The sounds the front end makes in code at start (it ships no sound files).
enum class SoundKind : std::uint8_t {
    Pickup,
    Refused,
    Explosion,
    Shot,
    Shout,
    Lose,
    Win,
    BossWarning,
    MotionLoop,
    Button,
    Chest,
    Horn,
    Blip,  // any clip name the front end does not know: short and soft
};
inline constexpr std::size_t kSoundKinds = static_cast<std::size_t>(SoundKind::Blip) + 1;

/// The sound for a clip name: the first word of the name (cut as for sprites: "RaftMotionLoop"
/// is "raft", "motion", "loop") that names a kind decides, e.g. "pickup", "refused", "explosion",
/// "shot", "shout", "lose", "win", "boss", "motion", "button", "chest"; otherwise a blip.
SoundKind SoundKindForClip(std::string_view clip);
std::string_view SoundKindName(SoundKind kind);

/// One synthesized sound: mono samples in -1..1.
struct SynthSound {
    std::vector<float> samples;
    int sampleRate = 48000;
    /// Made to repeat without a click (its end runs into its start).
    bool seamlessLoop = false;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

/// Makes the sounds: oscillators, filtered noise and envelopes. Every sound peaks at kPeak at
/// most and fades in and out over a few milliseconds (loops excepted), so none clicks or clips.
/// The noise comes from a fixed seed: the same kind gives the same samples.
class SoundSynth {
public:
    static constexpr float kPeak = 0.8f;

    explicit SoundSynth(int sampleRate = 48000) : rate_(sampleRate) {}
    int sampleRate() const { return rate_; }
    SynthSound Make(SoundKind kind) const;

private:
    int rate_;
};

}  // namespace app
