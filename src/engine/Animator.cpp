/*
 * Plays an animator controller as a state machine of timed clips. Enabling resets the animator and
 * adds it to the `AnimationSystem`, whose pass calls `Advance`; that takes transitions, moves the
 * clip time and fires the events passed on the way as operations on the object's components. The
 * controller is shared and constant, while triggers and floats are held here in vectors indexed
 * like its own lists, so a change of controller must go through `ResetToDefault`. Events can
 * change or stop the animator in mid-advance, which `epoch_` and `Stopped` exist to detect.
 */
#include "engine/Animator.h"

#include "engine/AnimationSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
// State changes one advance may make (exit-time chains, any-state transitions); more would
// be a cycle of zero-length states in the controller.
constexpr int kMaxChangesPerAdvance = 8;
}  // namespace

// Both size the parameters at once: a template's animator (a copy, never enabled yet) may be
// given triggers and floats before its first enabling.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    callbackFlags_ |= kIsAnimator;
    ResetToDefault();
}

// Only the controller and the speed carry over; the copy begins in the default state with lowered
// triggers and default floats, whatever the source was doing.
Animator::Animator(const Animator& o) : Behaviour(o), controller_(o.controller_), speed_(o.speed_) {
    ResetToDefault();
}

Animator::~Animator() {
    // Leaves the list so that no later pass calls a destroyed animator. `system_` is already null
    // if the system was destroyed first.
    if (system_) system_->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefault();
}

void Animator::ResetToDefault() {
    // Counted even without a controller, so an event that removes the controller is noticed by
    // `FireEvents`.
    ++epoch_;
    if (!controller_) {
        state_ = AnimatorController::kNone;
        time_ = 0.0;
        loops_ = 0;
        includeStart_ = false;
        triggers_.clear();
        floats_.clear();
        return;
    }
    // The indexes returned by the controller's lookups are used unchecked on these vectors, so
    // their sizes must match its lists.
    triggers_.assign(controller_->triggers().size(), 0);
    floats_.resize(controller_->floats().size());
    for (std::size_t i = 0; i < floats_.size(); ++i) floats_[i] = controller_->floats()[i].defaultValue;
    Enter(controller_->defaultState(), 0.0);
}

void Animator::Enter(std::uint32_t state, double time) {
    ++epoch_;
    state_ = state;
    time_ = time;
    loops_ = 0;
    // Lets an event placed exactly at the entry time fire on the next advance; otherwise
    // `FireEvents` takes only times after its start.
    includeStart_ = true;
}

void Animator::OnEnable() {
    // Every enabling starts afresh: triggers and floats set while the animator was off are lost
    // here.
    ResetToDefault();
    runtime().animation().Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Animator::SetTrigger(std::string_view name) {
    const std::uint32_t i = controller_ ? controller_->FindTrigger(name) : AnimatorController::kNone;
    if (i == AnimatorController::kNone) {
        services().log().Write(
            "Animator on \"" + gameObject().name() + "\": no trigger named \"" + std::string(name) + "\"" +
            (controller_ ? " in controller \"" + controller_->name() + "\"" : " (no controller)") +
            "; name it in a transition or in the controller's triggers");
        return;
    }
    // Stays raised until a transition uses it, or `ResetTrigger` or a reset clears it. Raising it
    // twice before that counts once.
    triggers_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    const std::uint32_t i = controller_ ? controller_->FindTrigger(name) : AnimatorController::kNone;
    // An unknown name is ignored without a log line, unlike in `SetTrigger`.
    if (i != AnimatorController::kNone) triggers_[i] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const std::uint32_t i = controller_ ? controller_->FindTrigger(name) : AnimatorController::kNone;
    return i != AnimatorController::kNone && triggers_[i] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::uint32_t i = controller_ ? controller_->FindFloat(name) : AnimatorController::kNone;
    if (i == AnimatorController::kNone) {
        services().log().Write("Animator on \"" + gameObject().name() + "\": no float named \"" +
                               std::string(name) + "\"; declare it in the controller's floats");
        return;
    }
    floats_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const std::uint32_t i = controller_ ? controller_->FindFloat(name) : AnimatorController::kNone;
    if (i == AnimatorController::kNone) {
        services().log().Write("Animator on \"" + gameObject().name() + "\": no float named \"" +
                               std::string(name) + "\"; declare it in the controller's floats");
        return 0.0f;
    }
    return floats_[i];
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const std::uint32_t i = controller_ ? controller_->FindState(state) : AnimatorController::kNone;
    if (i == AnimatorController::kNone) {
        services().log().Write("Animator on \"" + gameObject().name() + "\": no state named \"" +
                               std::string(state) + "\" to play");
        return;
    }
    const AnimatorController::State& s = controller_->states()[i];
    // The position is clamped to 0..1 and scaled to clip seconds: 0.25 of a 2-second clip is 0.5.
    double t =
        static_cast<double>(normalizedTime < 0.0f ? 0.0f : (normalizedTime > 1.0f ? 1.0f : normalizedTime)) *
        s.length;
    // The end of a looping clip is the same moment as its start, so it begins at 0.
    if (s.loop && t >= s.length) t = 0.0;
    // Transition conditions are not consulted, and raised triggers stay raised for the next
    // advance.
    Enter(i, t);
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference remains valid when there is no state to name.
    static const std::string none;
    return controller_ && state_ != AnimatorController::kNone ? controller_->states()[state_].name : none;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ == AnimatorController::kNone) return 0.0f;
    const AnimatorController::State& s = controller_->states()[state_];
    // Also avoids a division by zero; a clip without length counts as complete.
    if (s.length <= 0.0) return 1.0f;
    // The whole part counts finished loops: two loops plus 0.5 s of a 2-second clip give 2.25.
    return static_cast<float>(static_cast<double>(loops_) + time_ / s.length);
}

bool Animator::Stopped() const {
    // Asked again after each event call, because the operation may have disabled the animator or
    // taken its controller away.
    return !system_ || !controller_ || !isActiveAndEnabled();
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    if (t.trigger != AnimatorController::kNone && !triggers_[t.trigger]) return false;
    for (const AnimatorController::Condition& c : t.conditions) {
        const float v = floats_[c.parameter];
        // Both comparisons are strict, so a value equal to the threshold satisfies neither.
        if (c.comparison == AnimatorComparison::Greater ? !(v > c.threshold) : !(v < c.threshold))
            return false;
    }
    return true;
}

bool Animator::TryTransition(bool atClipEnd) {
    const AnimatorController& c = *controller_;
    auto take = [&](std::uint32_t index) {
        const AnimatorController::Transition& t = c.transitions()[index];
        if (t.hasExitTime != atClipEnd) return false;  // exit-time ones only as the clip ends
        if (!ConditionsHold(t)) return false;
        // Only the trigger of the transition taken is used up; others stay raised and can act on a
        // later advance.
        if (t.trigger != AnimatorController::kNone) triggers_[t.trigger] = 0;
        Enter(t.to, 0.0);
        return true;
    };
    // Any-state transitions go before the state's own, and within each list the first that holds
    // wins.
    for (std::uint32_t index : c.anyStateTransitions()) {
        const AnimatorController::Transition& t = c.transitions()[index];
        // Without this, a float condition that remains true would re-enter the state at every
        // advance and restart its clip.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (take(index)) return true;
    }
    for (std::uint32_t index : c.states()[state_].transitions)
        if (take(index)) return true;
    return false;
}

void Animator::CallEvent(const AnimationEvent& e) {
    bool received = false;
    const auto& components = gameObject().components();
    // The size is read again each turn, since an operation may change the object's components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.Operations().Find(e.operation)) continue;
        received = true;
        c.CallOperation(e.operation);
        if (Stopped()) return;
    }
    if (!received)
        services().log().Write(
            "Animator on \"" + gameObject().name() + "\": the event \"" + e.operation + "\" of state \"" +
            currentStateName() +
            "\" has no receiver; add an operation of that name to the Operations() table of a "
            "component on this object");
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    // Comparing epochs catches what comparing states would miss: an event that calls `Play` on the
    // current state restarts it under the same index.
    const std::uint64_t epoch = epoch_;
    const auto& events = controller_->states()[state_].events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double t = events[i].time;
        if (t > to) break;  // sorted by time
        // The start is normally excluded and the end included, so adjoining steps share no event:
        // one at 0.5 fires in the step from 0.2 to 0.5, not in the one from 0.5 to 0.8.
        if (t < from || (t == from && !includeFrom)) continue;
        CallEvent(events[i]);
        if (Stopped() || epoch_ != epoch) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.0f) || Stopped() || state_ == AnimatorController::kNone) return;
    // Events may replace the controller; this one must outlive the pass over its states.
    const std::shared_ptr<const AnimatorController> hold = controller_;
    double remaining = static_cast<double>(dt) * speed_;  // animator seconds left in this frame
    // One trigger or condition transition per advance, at its start, so every state a trigger
    // enters is shown for at least one frame; exit-time transitions chain as clips end within
    // the frame.
    int changes = TryTransition(false) ? 1 : 0;
    // Each turn runs to the clip's end or uses up the frame. A 1-second loop at 0.8 with 0.5 s
    // left and speed 1 first plays 0.2 to the end, then starts again and stops at 0.3.
    for (;;) {
        const AnimatorController::State& s = controller_->states()[state_];
        const double rate = s.speed;
        const double toEnd = s.length - time_;
        const double progress = remaining * rate;  // clip seconds available

        if (progress < toEnd) {  // stays within this loop
            const double to = time_ + progress;
            const bool includeFrom = includeStart_;
            // Cleared before the events fire, because an event that calls `Play` raises it for the
            // new state, and clearing it later would lose that state's first event.
            includeStart_ = false;
            const double from = time_;
            // Stored before the events for the same reason: a time set by `Play` must not be
            // overwritten.
            time_ = to;
            FireEvents(from, to, includeFrom);
            return;
        }

        // Reaches the clip's end in this frame (or is held there).
        const bool includeFrom = includeStart_;
        includeStart_ = false;
        const double from = time_;
        time_ = s.length;
        // An event stopped the animator or moved it elsewhere, so the rest of this frame's time is
        // dropped.
        if (!FireEvents(from, s.length, includeFrom)) return;
        // Turns clip seconds back into animator seconds: 0.2 to the end at state speed 2 costs
        // 0.1. A speed of 0 gets here only when already at the end, and must not divide.
        remaining = rate > 0.0 ? remaining - toEnd / rate : 0.0;
        // Rounding in the division can leave a tiny negative remainder.
        if (remaining < 0.0) remaining = 0.0;
        // Past the limit the state loops or holds instead of changing again in this advance.
        if (s.hasExitTimeTransition && changes < kMaxChangesPerAdvance && TryTransition(true)) {
            ++changes;
            continue;
        }
        // `time_` stays at the clip's length, so the next advance comes straight back here and
        // tests the exit-time transitions again. The end events do not repeat, as the start of the
        // step is then excluded.
        if (!s.loop) return;  // held on its last frame
        ++loops_;
        time_ = 0.0;
        includeStart_ = true;  // the next loop's events at 0 belong to this same moment
    }
}

}  // namespace engine
