/*
 * Models an effect as a clock, an emitting flag and the clock time when its last particle dies,
 * with no single particles. Play, Stop and Clear reach this system first, then those below it in
 * the hierarchy; Update advances the clock through Simulate, which ends a run that does not loop.
 */
#include "engine/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
template <class F>
void WalkChildren(GameObject& o, F& f) {
    for (GameObject* child : o.children()) {
        if (auto* ps = child->GetComponent<ParticleSystem>()) f(*ps);
        WalkChildren(*child, f);
    }
}
}  // namespace

// Copies the settings only: the copy starts stopped, with clock and play count at 0.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      duration_(o.duration_),
      startLifetime_(o.startLifetime_),
      loop_(o.loop_),
      playOnAwake_(o.playOnAwake_) {}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) WalkChildren(gameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    if (emitting_) return;
    // Particles of the previous run, if any, keep their remaining life.
    particlesUntil_ = particlesUntil_ > time_ ? particlesUntil_ - time_ : 0.0;
    // Reset only after the subtraction, which needs the old clock: death at 7 with the clock at 6
    // leaves 1 second.
    time_ = 0.0;
    emitting_ = true;
    ++playCount_;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Stopping again while the last particles fade must not extend their life.
    if (emitting_) {
        emitting_ = false;
        particlesUntil_ = time_ + startLifetime_;
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::ClearSelf() {
    particlesUntil_ = time_;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    time_ = 0.0;
    particlesUntil_ = 0.0;
}

void ParticleSystem::Update() {
    Simulate(time().deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    // The negated test also rejects a NaN step.
    if (!(dt > 0.0f) || !isPlaying()) return;
    time_ += dt;
    if (emitting_ && !loop_ && time_ >= duration_) {
        // Emission ended at the cycle's end; its last particles live on from there.
        emitting_ = false;
        // Counted from the duration, not the overshot clock: with duration 5, lifetime 2 and a
        // step landing on 5.1, this gives 7.
        particlesUntil_ = static_cast<double>(duration_) + startLifetime_;
    }
}

}  // namespace engine
