#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

/// A sound source on an object: its clip, whether it plays, loops or is muted, and its volume.
/// The engine keeps the state and the front end plays it.
///
/// Playback runs in real (unscaled) time, so a slowed or paused game (time scale) neither
/// stretches nor cuts a sound the player already hears. A clip of known length (SetClip with
/// a length) played without loop ends by itself; one of unknown length (0) plays until Stop.
/// `playOnAwake` (on by default) plays the clip whenever the source is enabled, so a pooled
/// shot or splash sounds each time it is taken from its pool; disabling the source stops it.
///
/// One-shots (PlayOneShot) do not touch the source's own clip: each is recorded in a bounded
/// queue, oldest first, which the front end drains; when it is full the oldest entry gives
/// way. Recording allocates nothing once the entry strings have grown to the clip names used.
class AudioSource final : public Behaviour<AudioSource> {
public:
    static constexpr std::size_t kOneShotQueue = 16;

    struct OneShot {
        std::string clip;
        float volumeScale = 1.0f;
        std::uint64_t frame = 0;  // the frame it was asked for
    };

    AudioSource();
    explicit AudioSource(std::string clip, float lengthSeconds = 0.0f);
    /// A copy takes the settings, not the playback or the queue.
    AudioSource(const AudioSource& o);

    const std::string& clip() const { return clip_; }
    /// Sets the clip and its length in seconds (0 when unknown); stops the current playback.
    void SetClip(std::string clip, float lengthSeconds = 0.0f);
    float clipLength() const { return clipLength_; }

    /// Plays the clip from its start (restarting it when it plays already). Needs the source
    /// enabled on an active object and a clip; otherwise a log line and nothing plays.
    void Play();
    void Stop();
    /// Records a one-shot of `clip` at `volumeScale` times the source's volume; it overlaps
    /// whatever plays. Needs the source enabled on an active object.
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    float playbackTime() const { return static_cast<float>(time_); }
    /// Number of times Play started the clip; the front end restarts its voice when it changes.
    std::uint64_t playCount() const { return playCount_; }

    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    /// 0 to 1; values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    /// One-shots asked for since the source was made, including those that gave way.
    std::uint64_t oneShotCount() const { return oneShotCount_; }
    /// One-shots waiting for the front end, oldest first (index 0).
    std::size_t pendingOneShots() const { return pending_; }
    const OneShot& pendingOneShot(std::size_t i) const { return queue_[(head_ + i) % kOneShotQueue]; }
    /// The clip of the latest one-shot; empty when there was none.
    std::string_view lastOneShot() const;
    /// The front end has played the pending one-shots.
    void ClearPendingOneShots() { pending_ = 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool CanPlay(std::string_view what);

    std::string clip_;
    float clipLength_ = 0.0f;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    double time_ = 0.0;
    std::uint64_t playCount_ = 0;
    std::array<OneShot, kOneShotQueue> queue_;
    std::size_t head_ = 0;
    std::size_t pending_ = 0;
    std::uint64_t oneShotCount_ = 0;
    std::size_t last_ = kOneShotQueue;  // slot of the latest one-shot
};

}  // namespace engine
