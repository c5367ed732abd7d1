/*
 * Tracks the playback position of one clip and keeps recent one-shot requests in a fixed ring.
 * Play and PlayOneShot are refused while the source is not active and enabled. Update moves the
 * position on and wraps or stops at the clip's end, and disabling the source stops the clip.
 */
#include "engine/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
// Room for the usual clip names, so that recording a one-shot does not allocate.
constexpr std::size_t kClipNameReserve = 48;
}  // namespace

AudioSource::AudioSource() {
    for (OneShot& s : queue_) s.clip.reserve(kClipNameReserve);
}

AudioSource::AudioSource(std::string clip, float lengthSeconds) : AudioSource() {
    clip_ = std::move(clip);
    // Negative lengths and NaN become 0, which Update treats as a clip without a known end.
    clipLength_ = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
}

// Copies the settings only: position, playing flag, counters and queued one-shots are not taken
// over. The new queue needs its own reservation.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip_(o.clip_),
      clipLength_(o.clipLength_),
      volume_(o.volume_),
      mute_(o.mute_),
      loop_(o.loop_),
      playOnAwake_(o.playOnAwake_) {
    for (OneShot& s : queue_) s.clip.reserve(kClipNameReserve);
}

void AudioSource::SetClip(std::string clip, float lengthSeconds) {
    clip_ = std::move(clip);
    clipLength_ = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
    // A new clip does not start by itself, even if the old one was playing.
    playing_ = false;
    time_ = 0.0;
}

bool AudioSource::CanPlay(std::string_view what) {
    if (isActiveAndEnabled()) return true;
    services().log().Write("AudioSource on \"" + gameObject().name() + "\": cannot " + std::string(what) +
                           " while the source is disabled or its object inactive; enable it first");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (clip_.empty()) {
        services().log().Write("AudioSource on \"" + gameObject().name() +
                               "\": no clip to play; set one with SetClip");
        return;
    }
    // Calling this during playback restarts the clip and counts as another play.
    playing_ = true;
    time_ = 0.0;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0;
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    if (clip.empty() || !CanPlay("play a one-shot")) return;
    std::size_t slot;
    if (pending_ < kOneShotQueue) {
        // The next free slot, wrapping past the end: if the ring had 8 slots, head 6 with 3
        // pending would give (6 + 3) % 8 = 1.
        slot = (head_ + pending_) % kOneShotQueue;
        ++pending_;
    } else {  // full: the oldest gives way
        // The newest request overwrites the oldest and the head moves on, so order is kept and
        // pending_ stays at its maximum.
        slot = head_;
        head_ = (head_ + 1) % kOneShotQueue;
    }
    OneShot& s = queue_[slot];
    s.clip.assign(clip);
    s.volumeScale = volumeScale < 0.0f ? 0.0f : volumeScale;
    s.frame = Component::time().frameCount();
    last_ = slot;
    ++oneShotCount_;
}

std::string_view AudioSource::lastOneShot() const {
    // An index outside the ring means there has been no one-shot. The view points into the slot,
    // so it holds only until that slot is reused.
    return last_ < kOneShotQueue ? std::string_view(queue_[last_].clip) : std::string_view();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_) return;
    // Unscaled time, so slowing or pausing the game's time scale does not slow the clip.
    time_ += Component::time().unscaledDeltaTime();
    // With length 0 the clip plays until it is stopped; this test also keeps the loop below from
    // subtracting 0 forever.
    if (clipLength_ <= 0.0f || time_ < clipLength_) return;
    // Subtracting keeps the overshoot: a 2 second clip at 4.5 continues at 0.5.
    if (loop_) {
        while (time_ >= clipLength_) time_ -= clipLength_;
    } else {
        Stop();
    }
}

}  // namespace engine
