#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

class AnimationSystem;

/// Plays an AnimatorController on its object. The animation system advances every running
/// animator once a frame, after the scheduler, by the scaled frame time times `speed`, and
/// calls the animation events of the clips it passes: each event calls the operation of that
/// name (Operations() table) on every component of this object that has one.
///
/// Rules:
/// - triggers and floats set from game code are read at the animator's next advance, which
///   takes at most one trigger or float transition, at its start (any-state transitions
///   first, then the current state's, each in declared order); exit-time transitions are
///   taken as the clip ends, and the rest of the frame's time plays on in the next state;
/// - a trigger no transition takes stays set until a transition consumes it or ResetTrigger
///   clears it;
/// - an event fires when the clip's time passes it: once per loop, also when one long frame
///   spans several loops, and an event at 0 or at the clip's end fires once per loop too;
/// - disabling the animator or deactivating its object stops it; when it is enabled again
///   it starts over in the default state with the controller's default parameters, so a
///   pooled figure comes back standing idle, not in its last life's pose.
class Animator final : public Behaviour<Animator> {
public:
    Animator() { callbackFlags_ |= kIsAnimator; }
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    /// A copy plays the same controller from its default state; nothing of the run is copied.
    Animator(const Animator& o);
    ~Animator() override;

    /// Replaces the controller; the animator starts over in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Whether the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// The float's value; 0 (and a log line) for an unknown name.
    float GetFloat(std::string_view name) const;

    /// Jumps to `state` at once, at `normalizedTime` (0 to 1) of its clip; its events from that
    /// point on fire at the next advance.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    /// The current state's name; empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    /// Loops completed plus the fraction of the current one; a clip played once stops at 1.
    float normalizedTime() const;
    /// Seconds into the current loop of the current state.
    float stateTime() const { return static_cast<float>(time_); }

    /// Multiplier of the scaled time the animator advances by; negative values count as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

    void OnEnable() override;
    void OnDisable() override;

    /// Advances by `dt` seconds of scaled time; called by the animation system.
    void Advance(float dt);

private:
    friend class AnimationSystem;
    void ResetToDefault();
    void Enter(std::uint32_t state, double time);
    bool TryTransition(bool atClipEnd);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    /// Fires the events of the current state in (from, to], or [from, to] when `includeFrom`.
    /// False when an event changed the state or stopped the animator.
    bool FireEvents(double from, double to, bool includeFrom);
    void CallEvent(const AnimationEvent& e);
    bool Stopped() const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1.0f;
    std::uint32_t state_ = AnimatorController::kNone;
    double time_ = 0.0;          // seconds into the current loop
    std::uint64_t loops_ = 0;    // loops completed in the current state
    bool includeStart_ = false;  // the next advance fires events at time_ itself
    std::uint64_t epoch_ = 0;    // bumped on every change of state
    std::vector<std::uint8_t> triggers_;
    std::vector<float> floats_;
    AnimationSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
