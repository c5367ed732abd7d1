#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

/// A named operation of the animated object's components, called when the clip passes `time`
/// (seconds from the clip's start, 0 to the clip length).
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
};

/// One state of the machine: a clip of `length` seconds, played once (held on its last
/// frame) or looped, at `speed` times the animator's speed.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
};

enum class AnimatorComparison : std::uint8_t { Greater, Less };

/// A float parameter test of a transition: `parameter` > or < `threshold`.
struct AnimatorCondition {
    std::string parameter;
    AnimatorComparison comparison = AnimatorComparison::Greater;
    float threshold = 0.0f;
};

/// A change of state. It is taken when all of its requirements hold:
/// - `trigger` (when not empty) is set; taking the transition consumes it;
/// - every float condition holds;
/// - with `hasExitTime`, the source clip has just reached its end (each loop's end for a
///   looping clip; for a clip played once, any time it is held on its end).
/// An empty `from` means any state; such a transition goes to the current state too (and
/// restarts it) only with `canTransitionToSelf`. Transitions are instant: no blending.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    bool canTransitionToSelf = true;
};

struct AnimatorFloat {
    std::string name;
    float defaultValue = 0.0f;
};

/// Everything a controller is made of, in code or read from data.
struct AnimatorControllerDesc {
    std::string name;
    /// The state an animator enters when it is enabled; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// Float parameters with their default values. Floats named only by conditions default to 0.
    std::vector<AnimatorFloat> floats;
    /// Triggers besides those the transitions name (which are declared by naming them).
    std::vector<std::string> triggers;
};

/// An animation state machine, shared by every animator that plays it (hold it by
/// std::shared_ptr); immutable once built. Names are resolved to indices when it is built.
class AnimatorController {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    /// A state with its transitions and events resolved; events are sorted by time.
    struct State {
        std::string name;
        double length = 1.0;
        bool loop = false;
        float speed = 1.0f;
        std::vector<AnimationEvent> events;
        std::vector<std::uint32_t> transitions;  // indices into transitions(), in declared order
        bool hasExitTimeTransition = false;
    };
    struct Condition {
        std::uint32_t parameter = kNone;  // index into floats
        AnimatorComparison comparison = AnimatorComparison::Greater;
        float threshold = 0.0f;
    };
    struct Transition {
        std::uint32_t from = kNone;  // kNone: any state
        std::uint32_t to = kNone;
        std::uint32_t trigger = kNone;  // index into triggers, kNone when none
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        bool canTransitionToSelf = true;
    };

    /// Builds a controller from its description. Content mistakes (unknown state names,
    /// negative lengths, events outside the clip, duplicate names) are written to `log` with
    /// what to fix, and the offending piece is dropped or clamped. Null only when the
    /// description has no state at all.
    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerDesc desc, Log& log);

    /// Reads a controller from XML:
    ///   <controller name="Turret" default="Idle">
    ///     <float name="Velocity" default="0"/> <trigger name="Shake"/>
    ///     <state name="Firing" length="0.5" loop="true" speed="1"> <event time="0.25" operation="FireGuns"/>
    ///     </state> <transition from="Idle" to="Firing" trigger="StartFiring" exitTime="false" toSelf="true">
    ///       <condition parameter="Velocity" greater="0.5"/>   (or less="...")
    ///     </transition>
    ///   </controller>
    /// A transition without `from` (or with from="Any") goes from any state. Null, with a
    /// log line, when the text is not such a document.
    static std::shared_ptr<const AnimatorController> FromXml(std::string_view text, Log& log);

    const std::string& name() const { return name_; }
    std::uint32_t defaultState() const { return defaultState_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    /// Any-state transitions, in declared order; they are tried before the current state's own.
    const std::vector<std::uint32_t>& anyStateTransitions() const { return anyState_; }
    const std::vector<std::string>& triggers() const { return triggers_; }
    const std::vector<AnimatorFloat>& floats() const { return floats_; }

    std::uint32_t FindState(std::string_view name) const;
    std::uint32_t FindTrigger(std::string_view name) const;
    std::uint32_t FindFloat(std::string_view name) const;

private:
    AnimatorController() = default;

    std::string name_;
    std::uint32_t defaultState_ = 0;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::uint32_t> anyState_;
    std::vector<std::string> triggers_;
    std::vector<AnimatorFloat> floats_;
};

}  // namespace engine
