#include "app/desktop/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace app {
namespace {

// Gliding a level over about 8 ms: the share of the gap closed each sample.
float GlideStep(int rate) {
    return 1.0f - std::exp(-1.0f / (0.008f * static_cast<float>(rate)));
}

// Linear up to the knee, then bending smoothly toward 1.
float Limit(float x) {
    constexpr float kKnee = 0.9f;
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -bent : bent;
}

}  // namespace

SoundMixer::SoundMixer(int sampleRate) : rate_(sampleRate) {
    SoundSynth synth(sampleRate);
    for (std::size_t k = 0; k < kSoundKinds; ++k) bank_[k] = synth.Make(static_cast<SoundKind>(k));
    sources_.reserve(64);
}

SoundMixer::Voice* SoundMixer::Allocate() {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (!v.used) return &v;
        // When all are busy the oldest one-shot gives way; voices of sources are kept.
        if (!v.source && (!oldest || v.started < oldest->started)) oldest = &v;
    }
    return oldest;
}

SoundMixer::Voice* SoundMixer::VoiceOf(const engine::AudioSource* source) {
    for (Voice& v : voices_)
        if (v.used && v.source == source) return &v;
    return nullptr;
}

void SoundMixer::Follow(engine::AudioSource& s) {
    for (std::size_t i = 0; i < s.pendingOneShots(); ++i) {
        const engine::AudioSource::OneShot& shot = s.pendingOneShot(i);
        if (s.mute()) continue;
        Voice* v = Allocate();
        if (!v) continue;
        *v = Voice{};
        v->used = true;
        v->sound = &SoundOf(SoundKindForClip(shot.clip));
        v->gain = v->target = std::clamp(s.volume() * shot.volumeScale, 0.0f, 1.0f);
        v->started = ++starts_;
        ++oneShots_;
    }
    s.ClearPendingOneShots();

    if (!s.isPlaying() || s.clip().empty()) return;
    Voice* v = VoiceOf(&s);
    if (!v || v->playCount != s.playCount()) {
        if (!v) v = Allocate();
        if (!v) return;
        *v = Voice{};
        v->used = true;
        v->source = &s;
        v->playCount = s.playCount();
        v->sound = &SoundOf(SoundKindForClip(s.clip()));
        v->started = ++starts_;
        // Join where the source is: it may have started before this frame's sync.
        const auto at = static_cast<std::size_t>(static_cast<double>(s.playbackTime()) * rate_);
        const std::size_t n = v->sound->samples.size();
        v->position = n == 0 ? 0 : (s.loop() ? at % n : std::min(at, n));
        v->gain = s.mute() ? 0.0f : s.volume();
    }
    v->loop = s.loop();
    v->target = s.mute() ? 0.0f : s.volume();
    v->seen = true;
}

void SoundMixer::Sync(engine::Runtime& runtime) {
    for (Voice& v : voices_) v.seen = false;
    sources_.clear();
    runtime.activeScene().FindObjectsOfType(sources_);
    runtime.persistentScene().FindObjectsOfType(sources_);
    for (engine::AudioSource* s : sources_)
        if (s->isActiveAndEnabled()) Follow(*s);
    for (Voice& v : voices_)
        if (v.used && v.source && !v.seen) {
            // Its source stopped or went away: fade out and forget the address.
            v.source = nullptr;
            v.released = true;
            v.target = 0.0f;
            v.loop = false;
        }
}

void SoundMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    const float glide = GlideStep(rate_);
    for (Voice& v : voices_) {
        if (!v.used) continue;
        const std::vector<float>& samples = v.sound->samples;
        const std::size_t n = samples.size();
        for (std::size_t f = 0; f < frames; ++f) {
            v.gain += (v.target - v.gain) * glide;
            if (v.position >= n) {
                if (v.loop && n > 0) {
                    v.position = 0;
                } else {
                    v.finished = true;
                    break;
                }
            }
            const float x = samples[v.position++] * v.gain;
            out[2 * f] += x;
            out[2 * f + 1] += x;
        }
        const bool silent = v.gain < 1e-4f && v.target == 0.0f;
        // A one-shot ends with its sound; a source's voice ends once released and quiet, or
        // once it finished and its source let it go.
        if ((!v.source && v.finished) || (v.released && (silent || v.finished))) v.used = false;
    }
    const float target = muted_ ? 0.0f : 1.0f;
    for (std::size_t f = 0; f < frames; ++f) {
        master_ += (target - master_) * glide;
        out[2 * f] = Limit(out[2 * f] * master_);
        out[2 * f + 1] = Limit(out[2 * f + 1] * master_);
    }
}

std::size_t SoundMixer::activeVoices() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& v) { return v.used && !(v.finished && v.source); }));
}

}  // namespace app
