/*
 * Chooses a sound kind from a clip's name and computes each kind's samples from oscillators,
 * noise, filters and envelopes instead of recordings. SoundKindForClip matches the words of the
 * name against a table. Make fills a mono buffer for one kind with the helpers here, scales it to
 * that kind's peak and fades its ends unless it loops. Noise and filter state lives in objects
 * local to one Make call, so the order in which sounds are made does not change them.
 */
#include "app/desktop/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/desktop/NameWords.h"

namespace app {
namespace {

// `word` must be lower case: SameWordIgnoringCase lowers only the clip's side, so an entry with a
// capital would never match.
struct ClipWord {
    std::string_view word;
    SoundKind kind;
};

// Entries match whole words, which is why forms such as "refuse" and "refused" are both listed.
// "PickUp" is cut into "Pick" and "Up" and so needs "pick", while "pickup" stays one word.
constexpr std::array kClipWords{
    ClipWord{"pickup", SoundKind::Pickup},
    ClipWord{"pick", SoundKind::Pickup},
    ClipWord{"collect", SoundKind::Pickup},
    ClipWord{"snap", SoundKind::Pickup},
    ClipWord{"grab", SoundKind::Pickup},
    ClipWord{"attach", SoundKind::Pickup},
    ClipWord{"refuse", SoundKind::Refused},
    ClipWord{"refused", SoundKind::Refused},
    ClipWord{"denied", SoundKind::Refused},
    ClipWord{"deny", SoundKind::Refused},
    ClipWord{"reject", SoundKind::Refused},
    ClipWord{"error", SoundKind::Refused},
    ClipWord{"full", SoundKind::Refused},
    ClipWord{"explosion", SoundKind::Explosion},
    ClipWord{"explode", SoundKind::Explosion},
    ClipWord{"boom", SoundKind::Explosion},
    ClipWord{"blast", SoundKind::Explosion},
    ClipWord{"barrel", SoundKind::Explosion},
    ClipWord{"bomb", SoundKind::Explosion},
    ClipWord{"destroy", SoundKind::Explosion},
    ClipWord{"destroyed", SoundKind::Explosion},
    ClipWord{"shot", SoundKind::Shot},
    ClipWord{"shoot", SoundKind::Shot},
    ClipWord{"fire", SoundKind::Shot},
    ClipWord{"gun", SoundKind::Shot},
    ClipWord{"cannon", SoundKind::Shot},
    ClipWord{"turret", SoundKind::Shot},
    ClipWord{"bullet", SoundKind::Shot},
    ClipWord{"projectile", SoundKind::Shot},
    ClipWord{"shout", SoundKind::Shout},
    ClipWord{"yell", SoundKind::Shout},
    ClipWord{"cry", SoundKind::Shout},
    ClipWord{"scream", SoundKind::Shout},
    ClipWord{"charge", SoundKind::Shout},
    ClipWord{"lose", SoundKind::Lose},
    ClipWord{"lost", SoundKind::Lose},
    ClipWord{"fail", SoundKind::Lose},
    ClipWord{"failed", SoundKind::Lose},
    ClipWord{"defeat", SoundKind::Lose},
    ClipWord{"death", SoundKind::Lose},
    ClipWord{"die", SoundKind::Lose},
    ClipWord{"win", SoundKind::Win},
    ClipWord{"won", SoundKind::Win},
    ClipWord{"victory", SoundKind::Win},
    ClipWord{"clear", SoundKind::Win},
    ClipWord{"success", SoundKind::Win},
    ClipWord{"complete", SoundKind::Win},
    ClipWord{"fanfare", SoundKind::Win},
    ClipWord{"boss", SoundKind::BossWarning},
    ClipWord{"warning", SoundKind::BossWarning},
    ClipWord{"warn", SoundKind::BossWarning},
    ClipWord{"alarm", SoundKind::BossWarning},
    ClipWord{"alert", SoundKind::BossWarning},
    ClipWord{"siren", SoundKind::BossWarning},
    ClipWord{"motion", SoundKind::MotionLoop},
    ClipWord{"move", SoundKind::MotionLoop},
    ClipWord{"moving", SoundKind::MotionLoop},
    ClipWord{"engine", SoundKind::MotionLoop},
    ClipWord{"row", SoundKind::MotionLoop},
    ClipWord{"rowing", SoundKind::MotionLoop},
    ClipWord{"paddle", SoundKind::MotionLoop},
    ClipWord{"sail", SoundKind::MotionLoop},
    ClipWord{"motor", SoundKind::MotionLoop},
    ClipWord{"water", SoundKind::MotionLoop},
    ClipWord{"button", SoundKind::Button},
    ClipWord{"click", SoundKind::Button},
    ClipWord{"tap", SoundKind::Button},
    ClipWord{"press", SoundKind::Button},
    ClipWord{"select", SoundKind::Button},
    ClipWord{"menu", SoundKind::Button},
    ClipWord{"chest", SoundKind::Chest},
    ClipWord{"open", SoundKind::Chest},
    ClipWord{"reward", SoundKind::Chest},
    ClipWord{"unlock", SoundKind::Chest},
    ClipWord{"treasure", SoundKind::Chest},
    ClipWord{"card", SoundKind::Chest},
    ClipWord{"horn", SoundKind::Horn},
    ClipWord{"foghorn", SoundKind::Horn},
};

constexpr float kTwoPi = glm::two_pi<float>();

// A small fixed-seed noise source, so a sound comes out the same every start.
class Noise {
public:
    // Steps a linear congruential generator, relying on unsigned wraparound. The low 8 bits are
    // dropped because they repeat soonest, and the remaining 24 fit a float exactly. The result
    // runs from -1 up to just below 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 0x5eed1234u;
};

// A one-pole low-pass filter.
class LowPass {
public:
    // The coefficient is worked out for each sample so that the cutoff can sweep, as Explosion's
    // does. At 900 Hz and a rate of 48000 `a` is about 0.11, so each step closes 11 percent of the
    // gap. An instance remembers its last output, so each filter stage needs its own.
    float Run(float x, float cutoffHz, float rate) {
        const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / rate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    float y_ = 0.0f;
};

// A two-pole resonant band-pass (state-variable filter), for the voice's formants.
class BandPass {
public:
    // The clamp holds `f` to about 1.37, because this form of filter becomes unstable as `f` nears
    // 2. A higher `q` feeds back less of `band_`, giving a narrower band that rings longer.
    float Run(float x, float centreHz, float q, float rate) {
        const float f = 2.0f * std::sin(glm::pi<float>() * std::min(centreHz / rate, 0.24f));
        low_ += f * band_;
        const float high = x - low_ - band_ / q;
        band_ += f * high;
        return band_;
    }

private:
    float low_ = 0.0f, band_ = 0.0f;
};

// Attack-decay envelope: rises over `attack` seconds, then falls exponentially with `decay`.
float Envelope(float t, float attack, float decay) {
    // Both pieces give 1 at `t == attack`, so the level has no jump. With attack 0.005 and decay
    // 0.06, the level at 0.065 s is exp(-1), about 0.37. A zero attack skips the division for any
    // `t` from 0 up.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Phase counts cycles, not radians, as in the other wave functions. The wave starts at its peak, 1
// at phase 0 and -1 at 0.5, so a note needs an attack ramp to begin without a click.
float Triangle(float phase) {
    const float p = phase - std::floor(phase);
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

// A soft square from its first odd harmonics (no aliasing at these pitches).
float SoftSquare(float phase) {
    float s = 0.0f;
    for (int h = 1; h <= 7; h += 2)
        s += std::sin(kTwoPi * phase * static_cast<float>(h)) / static_cast<float>(h);
    return s * 0.9f;
}

// A softened sawtooth from harmonics 1 to 8, each at a strength of 1/h. The even harmonics are
// what set it apart from SoftSquare.
float SoftSaw(float phase) {
    float s = 0.0f;
    for (int h = 1; h <= 8; ++h)
        s += std::sin(kTwoPi * phase * static_cast<float>(h)) / static_cast<float>(h);
    return s * 0.6f;
}

// A note sequence: each note plays `step` seconds after the last, rings with `decay`.
template <class Wave>
void Notes(std::vector<float>& out, float rate, const float* hz, int count, float step, float decay,
           float level, Wave wave) {
    // Notes are added to what `out` holds and ring to its end, so they overlap and the buffer must
    // be sized beforehand. A note that would start past the end is skipped. A step of 0 starts
    // them all together as a chord.
    for (int n = 0; n < count; ++n) {
        const auto first = static_cast<std::size_t>(static_cast<float>(n) * step * rate);
        for (std::size_t i = first; i < out.size(); ++i) {
            const float t = static_cast<float>(i - first) / rate;
            // `t` counts from the note's own start, so each note begins at phase 0 under a fresh
            // envelope.
            out[i] += level * Envelope(t, 0.005f, decay) * wave(hz[n] * t);
        }
    }
}

// Scales by the largest magnitude: a buffer reaching 2 with `peak` 0.5 is multiplied by 0.25.
// Silence is left alone, which avoids dividing by zero.
void Normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

// The ramps start at 0, so the first and last samples become exactly 0. Lengths are capped at the
// buffer's size, and a zero length skips its loop and with it the division. At 48000 Hz, 0.006 s
// is 288 samples.
void Fade(std::vector<float>& s, float rate, float inSeconds, float outSeconds) {
    const auto in = std::min(s.size(), static_cast<std::size_t>(inSeconds * rate));
    const auto out = std::min(s.size(), static_cast<std::size_t>(outSeconds * rate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace

// The first word of the name that is in the table decides, wherever its entry stands:
// "BossExplosion" gives BossWarning and "ExplosionBoss" gives Explosion. An empty name, or one
// with no known word, stays a Blip.
SoundKind SoundKindForClip(std::string_view clip) {
    SoundKind kind = SoundKind::Blip;
    AnyNameWord(clip, [&](std::string_view word) {
        for (const ClipWord& w : kClipWords)
            if (SameWordIgnoringCase(word, w.word)) {
                kind = w.kind;
                return true;
            }
        return false;
    });
    return kind;
}

// The kind's number is the index, so the names must stay in the order of the SoundKind values.
std::string_view SoundKindName(SoundKind kind) {
    static constexpr std::array<std::string_view, kSoundKinds> names{
        "pickup",       "refused",     "explosion", "shot",  "shout", "lose", "win",
        "boss warning", "motion loop", "button",    "chest", "horn",  "blip"};
    return names[static_cast<std::size_t>(kind)];
}

// Each case calls `length` before writing, since that sizes the buffer. Levels inside a case
// matter only relative to one another, because the scaling at the end sets the final peak.
SynthSound SoundSynth::Make(SoundKind kind) const {
    const float rate = static_cast<float>(rate_);
    SynthSound sound;
    sound.sampleRate = rate_;
    auto& s = sound.samples;
    // Zero-filled because Notes adds to the buffer. Two seconds at 48000 Hz make 96000 samples.
    auto length = [&](float seconds) { s.assign(static_cast<std::size_t>(seconds * rate), 0.0f); };
    auto time = [&](std::size_t i) { return static_cast<float>(i) / rate; };
    Noise noise;

    switch (kind) {
        case SoundKind::Pickup: {
            // Two quick rising notes, bright and short.
            length(0.22f);
            const float hz[] = {660.0f, 990.0f};
            // The second note enters at 0.07 s, when the first has fallen to about a third, so
            // they run together. The added octave at 0.3 gives the brightness.
            Notes(s, rate, hz, 2, 0.07f, 0.06f, 1.0f,
                  [](float p) { return std::sin(kTwoPi * p) + 0.3f * std::sin(2.0f * kTwoPi * p); });
            break;
        }
        case SoundKind::Refused: {
            // Two low buzzes.
            length(0.32f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                // Buzzes from 0 to 0.12 s and from 0.17 to 0.29 s. The silent end leaves the
                // filter time to settle.
                const float gate = (t < 0.12f || (t > 0.17f && t < 0.29f)) ? 1.0f : 0.0f;
                s[i] = gate * SoftSquare(140.0f * t) * 0.8f;
            }
            LowPass lp;
            // Filtering after the gate also rounds off the gate's abrupt edges.
            for (float& v : s) v = lp.Run(v, 1800.0f, rate);
            break;
        }
        case SoundKind::Explosion: {
            // Noise whose cutoff falls, over a deep thump.
            length(1.0f);
            LowPass lp, lp2;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                // Falls from 3120 Hz to about 175 Hz over the second. Two filters in a row cut the
                // highs more steeply than one.
                const float cutoff = 3000.0f * std::exp(-t * 4.0f) + 120.0f;
                const float rumble = lp2.Run(lp.Run(noise.Next(), cutoff, rate), cutoff * 1.5f, rate);
                // The pitch is the slope of the phase 55t - 20t², which is 55 - 40t: it slides
                // from 55 Hz down to 15 Hz at the end.
                const float thump = std::sin(kTwoPi * (55.0f * t - 20.0f * t * t)) * std::exp(-t * 6.0f);
                s[i] = (rumble * 2.5f + thump * 0.8f) * Envelope(t, 0.004f, 0.35f);
            }
            break;
        }
        case SoundKind::Shot: {
            // A crack of noise and a falling pitch.
            length(0.16f);
            LowPass lp;
            float phase = 0.0f;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                const float hz = 120.0f + 380.0f * std::exp(-t * 30.0f);
                // The pitch changes all the time, so phase is summed sample by sample; multiplying
                // the current pitch by `t` would bend it wrongly. It drops from 500 Hz to about
                // 139 Hz by 0.1 s.
                phase += hz / rate;
                const float crack = noise.Next();
                // Noise minus its low-passed self leaves the part above roughly 900 Hz. It dies
                // faster than the tone, so the crack comes first.
                s[i] = (0.6f * (crack - lp.Run(crack, 900.0f, rate)) * std::exp(-t * 40.0f) +
                        0.7f * std::sin(kTwoPi * phase) * std::exp(-t * 18.0f));
            }
            break;
        }
        case SoundKind::Shout: {
            // "Hey!": a buzzy voice through two formants, pitch rising then falling.
            length(0.36f);
            BandPass f1, f2;
            float phase = 0.0f;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                // Climbs from 190 Hz to 250 Hz at 0.18 s and back, with a vibrato of 4 Hz either
                // way, six times a second.
                const float hz = 190.0f + 60.0f * std::sin(glm::pi<float>() * t / 0.36f) +
                                 4.0f * std::sin(kTwoPi * 6.0f * t);
                phase += hz / rate;
                const float source = SoftSaw(phase) + 0.05f * noise.Next();
                // Both filters hear the same source side by side, each with its own state, and
                // their sum gives the vowel.
                const float voice =
                    f1.Run(source, 650.0f, 5.0f, rate) + 0.7f * f2.Run(source, 1750.0f, 7.0f, rate);
                s[i] = voice * Envelope(t, 0.03f, 0.16f);
            }
            break;
        }
        case SoundKind::Lose: {
            // Three falling notes.
            length(1.1f);
            const float hz[] = {392.0f, 330.0f, 262.0f};
            // The notes start at 0, 0.28 and 0.56 s, which leaves the last about half a second to
            // ring.
            Notes(s, rate, hz, 3, 0.28f, 0.3f, 1.0f, [](float p) { return Triangle(p); });
            break;
        }
        case SoundKind::Win: {
            // A rising arpeggio that ends on a held chord.
            length(1.3f);
            const float hz[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            Notes(s, rate, hz, 4, 0.11f, 0.35f, 1.0f,
                  [](float p) { return 0.7f * Triangle(p) + 0.3f * std::sin(kTwoPi * p); });
            const float chord[] = {523.25f, 659.25f, 783.99f};
            std::vector<float> held(s.size(), 0.0f);
            // Notes counts from the start of its buffer, so the chord is made in one of its own
            // and then added 0.45 s in, after the arpeggio's last note at 0.33 s.
            Notes(held, rate, chord, 3, 0.0f, 0.5f, 0.5f, [](float p) { return std::sin(kTwoPi * p); });
            const auto from = static_cast<std::size_t>(0.45f * rate);
            for (std::size_t i = from; i < s.size(); ++i) s[i] += held[i - from];
            break;
        }
        case SoundKind::BossWarning: {
            // A two-tone siren, three times.
            length(1.2f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                // Both tones complete whole cycles in 0.2 s, 124 and 93, so each switch falls at
                // phase 0 and the wave joins without a click. Other pitches or timings would have
                // to keep this.
                const float hz = std::fmod(t, 0.4f) < 0.2f ? 620.0f : 465.0f;
                const float wobble = 0.6f + 0.4f * std::sin(kTwoPi * 2.5f * t);
                s[i] = SoftSquare(hz * t) * wobble;
            }
            LowPass lp;
            for (float& v : s) v = lp.Run(v, 2500.0f, rate);
            break;
        }
        case SoundKind::MotionLoop: {
            // Water rushing past, swelling with two strokes a loop. The noise runs a quarter
            // second past the loop's end, and that tail is cross-faded into the start, so the
            // last sample runs on into the first.
            length(2.0f);
            const std::size_t loop = s.size();
            const auto overlap = static_cast<std::size_t>(0.25f * rate);
            LowPass lp, lp2;
            std::vector<float> n(loop + overlap);
            for (float& v : n) v = lp2.Run(lp.Run(noise.Next(), 700.0f, rate), 500.0f, rate);
            for (std::size_t i = 0; i < loop; ++i) {
                float v = n[i];
                if (i < overlap) {
                    const float a = static_cast<float>(i) / static_cast<float>(overlap);
                    // At `i` = 0 the value is purely `n[loop]`, the sample that follows the
                    // buffer's last one, `n[loop - 1]`. By the end of the overlap it is purely
                    // `n[i]`.
                    v = n[i] * a + n[loop + i] * (1.0f - a);
                }
                // The swell runs at 1 Hz, exactly two cycles in the 2 s loop, so its level is 0.65
                // at both ends and does not jump at the wrap.
                s[i] = v * (0.65f + 0.35f * std::sin(kTwoPi * 2.0f * time(i) / 2.0f));
            }
            sound.seamlessLoop = true;
            break;
        }
        case SoundKind::Button: {
            length(0.05f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                // The noise dies about twice as fast as the tone, leaving a tick on the front. By
                // 0.05 s the tone is down to about 1 percent, so the short buffer cuts off little.
                const float t = time(i);
                s[i] = std::sin(kTwoPi * 1500.0f * t) * std::exp(-t * 90.0f) +
                       0.3f * noise.Next() * std::exp(-t * 200.0f);
            }
            break;
        }
        case SoundKind::Chest: {
            // A lid's thud, then a sparkle of rising notes.
            length(0.9f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                s[i] = 0.7f * std::sin(kTwoPi * 90.0f * t) * std::exp(-t * 25.0f);
            }
            const float hz[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f};
            std::vector<float> sparkle(s.size(), 0.0f);
            Notes(sparkle, rate, hz, 5, 0.07f, 0.18f, 0.5f, [](float p) { return std::sin(kTwoPi * p); });
            // The sparkle waits 0.08 s, when the thud has fallen to exp(-2), about 14 percent. Its
            // last note then starts at 0.36 s.
            const auto from = static_cast<std::size_t>(0.08f * rate);
            for (std::size_t i = from; i < s.size(); ++i) s[i] += sparkle[i - from];
            break;
        }
        case SoundKind::Horn: {
            // A low, slow horn of two pitches a fifth apart.
            length(1.1f);
            LowPass lp;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                // Rises over the first 0.12 s, holds at 1, then falls in a straight line from 0.8
                // s to the end. The 1.1 must match the length set above.
                const float env = std::min(1.0f, t / 0.12f) * std::min(1.0f, (1.1f - t) / 0.3f);
                s[i] = lp.Run(SoftSaw(110.0f * t) + 0.6f * SoftSaw(165.0f * t), 900.0f, rate) * env;
            }
            break;
        }
        case SoundKind::Blip: {
            length(0.09f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = time(i);
                s[i] = std::sin(kTwoPi * 880.0f * t) * Envelope(t, 0.004f, 0.025f);
            }
            break;
        }
    }
    // Loops keep their level and no fades, so nothing dips where they wrap; the rest are quieter
    // than the peak: a blip and a button sit under the game's own sounds.
    const float peak = kind == SoundKind::Blip || kind == SoundKind::Button ? kPeak * 0.5f
                       : kind == SoundKind::MotionLoop                      ? kPeak * 0.6f
                                                                            : kPeak;
    // Scaling comes before fading: a fade only lowers samples, so the peak still holds as an upper
    // bound afterwards.
    Normalize(s, peak);
    // Notes may still be ringing where the buffer ends; the ramps bring both ends to zero so the
    // sound neither starts nor stops with a click.
    if (!sound.seamlessLoop) Fade(s, rate, 0.002f, 0.006f);
    return sound;
}

}  // namespace app
