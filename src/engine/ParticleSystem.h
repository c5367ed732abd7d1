#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior : std::uint8_t {
    /// Emission ends; particles already out live their lifetime.
    StopEmitting,
    /// Emission ends and the particles go at once.
    StopEmittingAndClear,
};

/// A particle effect's state, which the front end draws. It emits for `duration` seconds of
/// scaled time, over and over when it loops; its particles live `startLifetime` seconds after
/// they are emitted. It is playing while it emits or has live particles, so a system that does
/// not loop stops playing `startLifetime` after its duration (at its duration with the default
/// lifetime of 0).
///
/// `playOnAwake` (on by default) plays the system whenever it is enabled, so a pooled splash or
/// muzzle flash plays each time it is taken from its pool. Play, Stop and Clear act on the
/// systems of the children too unless told not to, since one effect is often a few systems
/// under one object.
/// Disabling the system (or deactivating its object) stops and clears it, so a pooled effect
/// starts fresh.
class ParticleSystem final : public Behaviour<ParticleSystem> {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    /// Starts emitting from the cycle's start; a system that emits already goes on unchanged.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes the live particles; emission goes on if it was on.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return emitting_ || particlesUntil_ > time_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !isPlaying(); }
    /// Seconds since the system last started playing.
    float playbackTime() const { return static_cast<float>(time_); }
    /// Number of times Play started the system.
    std::uint64_t playCount() const { return playCount_; }

    /// Seconds of one emission cycle (default 5).
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    /// Seconds a particle lives after it is emitted (default 0).
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds < 0.0f ? 0.0f : seconds; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Advances by `dt` seconds of scaled time; Update calls it with the frame time.
    void Simulate(float dt);

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();

    float duration_ = 5.0f;
    float startLifetime_ = 0.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool emitting_ = false;
    double time_ = 0.0;            // since the last Play
    double particlesUntil_ = 0.0;  // in time_: when the last live particle dies
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
