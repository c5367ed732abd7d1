/*
 * Runs animators inside a small scene, frame by frame, and checks which state they are in and
 * which clip events reached their object. Controllers are built from descriptions or XML, an
 * Animator plays one, and a recording component on the same object notes every event with its
 * frame number. Tests set triggers, floats, speed or time scale between frames, because
 * transitions are taken and events fired while a frame runs. Frames(n) advances in steps of 1/60
 * s, whereas Frame(seconds) makes one step of a chosen length. Most expected values follow from
 * adding up those steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

using engine::AnimatorComparison;
using engine::AnimatorControllerDesc;

/// Receives animation events and writes each down as its operation's name.
class EventLog final : public engine::Behaviour<EventLog> {
public:
    const engine::OperationTable& Operations() const override {
        // Events find their method by the string given here, not by the C++ name: "Start" leads to
        // StartEvent. The static table is built on first use and shared by all instances, so a
        // reference to it can be returned.
        static const engine::OperationTable t{
            engine::Op<&EventLog::StartEvent>("Start"), engine::Op<&EventLog::Mid>("Mid"),
            engine::Op<&EventLog::End>("End"), engine::Op<&EventLog::Fire>("Fire"),
            engine::Op<&EventLog::SpawnNewUnit>("SpawnNewUnit")};
        return t;
    }
    void StartEvent() { Note("Start"); }
    void Mid() { Note("Mid"); }
    void End() { Note("End"); }
    void Fire() { Note("Fire"); }
    void SpawnNewUnit() { Note("SpawnNewUnit"); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name;
        return n;
    }
    // Joins the first letters of the calls, so a loop reads "S M E". Start and SpawnNewUnit both
    // give S; which one is meant depends on the controller in use.
    std::string Sequence() const {
        std::string s;
        for (const auto& c : calls) {
            if (!s.empty()) s += ' ';
            s += c.front();
        }
        return s;
    }

    std::vector<std::string> calls;
    // Runs parallel to calls: entry i is the frame in which calls[i] arrived.
    std::vector<std::uint64_t> frames;
    std::function<void(const std::string&)> onCall;

private:
    void Note(const std::string& name) {
        calls.push_back(name);
        frames.push_back(time().frameCount());
        // Called after the event is stored, so a callback that deactivates the object or changes
        // state cannot lose the event that caused it.
        if (onCall) onCall(name);
    }
};

/// A component with no operations at all, beside the receivers.
class Bystander final : public engine::Behaviour<Bystander> {};

// One log shared by the whole run, with its sink emptied. Its lines pile up across tests, so a
// test that checks messages about a controller makes a log of its own.
engine::Log& QuietLog() {
    static engine::Log log;
    log.SetSink({});
    return log;
}

/// A crew member's machine: idle, walking by the float "Velocity", firing on triggers,
/// dying from any state; firing calls "Fire" a quarter second into each half-second loop.
AnimatorControllerDesc CrewDesc() {
    // Other tests depend on positions in this description: states[0] is Idle, states[2] is Firing,
    // and the last transition is the one into Die. Reordering the lists would make them alter the
    // wrong entry.
    AnimatorControllerDesc d;
    d.name = "Crew";
    d.defaultState = "Idle";
    d.states = {{"Idle", 1.0f, true, 1.0f, {}},
                {"Walk", 0.8f, true, 1.0f, {}},
                {"Firing", 0.5f, true, 1.0f, {{0.25f, "Fire"}}},
                {"Die", 1.0f, false, 1.0f, {{1.0f, "SpawnNewUnit"}}}};
    d.floats = {{"Velocity", 0.0f}};
    // An empty source means any state, and an empty trigger leaves the decision to the conditions.
    // The last flag permits a transition into the state already playing.
    d.transitions = {{"Idle", "Firing", "StartFiring", {}, false, true},
                     {"Walk", "Firing", "StartFiring", {}, false, true},
                     {"Firing", "Idle", "StopFiring", {}, false, true},
                     {"Idle", "Walk", "", {{"Velocity", AnimatorComparison::Greater, 0.5f}}, false, true},
                     {"Walk", "Idle", "", {{"Velocity", AnimatorComparison::Less, 0.5f}}, false, true},
                     {"", "Die", "GoToDie", {}, false, false}};
    return d;
}

std::shared_ptr<const engine::AnimatorController> Crew() {
    return engine::AnimatorController::Create(CrewDesc(), QuietLog());
}

/// One looping state of `length` seconds with events Start at 0, Mid halfway (or at `mid`) and End at its
/// end.
std::shared_ptr<const engine::AnimatorController> Loop(float length, float mid) {
    // The events are listed out of time order on purpose for the controller: they must still fire
    // as Start, Mid, End. No default state is named, so play begins in the first state.
    AnimatorControllerDesc d;
    d.name = "Loop";
    d.states = {{"Loop", length, true, 1.0f, {{length, "End"}, {0.0f, "Start"}, {mid, "Mid"}}},
                {"Other", 1.0f, true, 1.0f, {}}};
    return engine::AnimatorController::Create(d, QuietLog());
}

struct Handles {
    engine::GameObject* obj = nullptr;
    engine::Animator* animator = nullptr;
    EventLog* events = nullptr;
};

// The handles base is initialised before the fixture builds the scene into it.
struct Animated : Handles, fixtures::SceneFixture {
    explicit Animated(std::shared_ptr<const engine::AnimatorController> controller)
        : fixtures::SceneFixture([this, controller](engine::Scene& s) {
              // Runs while the SceneFixture base is being constructed and writes into the Handles
              // base. With the bases swapped, the null initialisers of Handles would run
              // afterwards and wipe these pointers.
              obj = &s.CreateObject("unit");
              animator = &obj->AddComponent<engine::Animator>(controller);
              events = &obj->AddComponent<EventLog>();
          }) {}
    engine::Log& log() { return runtime().services().log(); }
};

TEST(AnimatorTransitions, TriggersAndFloatsMoveBetweenStates) {
    // Each step sets what it names, runs one frame and checks the state and whether the
    // trigger "StopFiring" is still waiting.
    struct Step {
        const char* set;  // a trigger, or "" for none
        float velocity;   // NAN: leave as is
        // Applied after set, so a step that names the same trigger in both leaves it cleared
        // before the frame runs.
        const char* reset;
        const char* expected;
        bool stopWaits;
    } steps[] = {
        {"StartFiring", NAN, "", "Firing", false},
        {"StopFiring", NAN, "", "Idle", false},
        {"", 1.0f, "", "Walk", false},
        {"StartFiring", NAN, "", "Firing", false},
        // One trigger or float transition a frame: back to idle, and on to walking the next.
        {"StopFiring", NAN, "", "Idle", false},
        {"", NAN, "", "Walk", false},
        {"", 0.0f, "", "Idle", false},
        // No transition leaves idle on "StopFiring": the trigger stays set until one takes it...
        {"StopFiring", NAN, "", "Idle", true},
        {"StartFiring", NAN, "", "Firing", true},
        // ...and ends the next firing at once.
        {"", NAN, "", "Idle", false},
        {"StopFiring", NAN, "StopFiring", "Idle", false},
        {"StartFiring", NAN, "", "Firing", false},
        {"", NAN, "", "Firing", false},
    };
    // One animator goes through all the steps, so state, floats and waiting triggers carry over.
    // The velocity of 1 set in the third step is still there after the second firing, which is why
    // idle moves on to walking without a new value.
    Animated f(Crew());
    ASSERT_EQ(f.animator->currentStateName(), "Idle");
    int i = 0;
    for (const Step& s : steps) {
        if (*s.set) f.animator->SetTrigger(s.set);
        // NAN compares unequal to everything, itself included, so it has to be detected with
        // isnan.
        if (!std::isnan(s.velocity)) f.animator->SetFloat("Velocity", s.velocity);
        if (*s.reset) f.animator->ResetTrigger(s.reset);
        f.Frames(1);
        EXPECT_EQ(f.animator->currentStateName(), s.expected) << "step " << i;
        EXPECT_EQ(f.animator->GetTrigger("StopFiring"), s.stopWaits) << "step " << i;
        ++i;
    }
}

TEST(AnimatorTransitions, AnyStateTransitionLeavesEveryStateAndComesFirst) {
    for (const char* from : {"Idle", "Walk", "Firing"}) {
        Animated f(Crew());
        // The float must suit the state under test, or the machine would drift off before the
        // check: Walk falls back to Idle below 0.5, and Idle starts walking above it.
        f.animator->SetFloat("Velocity", std::string_view(from) == "Walk" ? 1.0f : 0.0f);
        f.animator->Play(from);
        // Three frames without a change show that the state is stable before the triggers are set.
        f.Frames(3);
        ASSERT_EQ(f.animator->currentStateName(), from);
        f.animator->SetTrigger("StartFiring");  // Idle and Walk have their own transition on it
        // This trigger is set second and its transition stands last in the list, yet it wins, so
        // neither order explains the result.
        f.animator->SetTrigger("GoToDie");
        f.Frames(1);
        EXPECT_EQ(f.animator->currentStateName(), "Die") << "from " << from;
        EXPECT_FALSE(f.animator->GetTrigger("GoToDie")) << "consumed, from " << from;
        EXPECT_TRUE(f.animator->GetTrigger("StartFiring")) << "left waiting, from " << from;
    }
}

TEST(AnimatorTransitions, AnyStateTransitionRestartsItsTargetOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        AnimatorControllerDesc d = CrewDesc();
        // back() is the transition from any state to Die.
        d.transitions.back().canTransitionToSelf = toSelf;
        Animated f(engine::AnimatorController::Create(d, QuietLog()));
        f.animator->SetTrigger("GoToDie");
        // Thirty frames are 0.5 s of a one-second clip. One more gives 31/60, about 0.52, if the
        // clip goes on, or 1/60, about 0.02, if it restarts; the two limits below tell these
        // apart.
        f.Frames(30);  // half way through dying
        f.animator->SetTrigger("GoToDie");
        f.Frames(1);
        EXPECT_EQ(f.animator->currentStateName(), "Die");
        if (toSelf)
            EXPECT_LT(f.animator->normalizedTime(), 0.1f) << "restarted";
        else
            EXPECT_GT(f.animator->normalizedTime(), 0.5f) << "went on";
    }
}

TEST(AnimationEvents, LoopingClipFiresItsEventsOncePerLoop) {
    // A half-second loop: Start at 0, Mid at 0.2, End at 0.5. Frames are 1/60 s.
    struct Case {
        // Time is frames / 60. For example, 66 frames are 1.1 s: Start fires at 0, 0.5 and 1.0,
        // Mid at 0.2 and 0.7, End at 0.5 and 1.0, giving 3, 2, 2. After 600 frames, exactly 10 s,
        // the last End is followed by the Start of the next loop, hence 21 against 20.
        int frames;
        int start, mid, end;
    } cases[] = {
        {1, 1, 0, 0}, {13, 1, 1, 0}, {29, 1, 1, 0}, {31, 2, 1, 1}, {66, 3, 2, 2}, {600, 21, 20, 20},
    };
    for (const Case& c : cases) {
        Animated f(Loop(0.5f, 0.2f));
        f.Frames(c.frames);
        EXPECT_EQ(f.events->Count("Start"), c.start) << c.frames << " frames";
        EXPECT_EQ(f.events->Count("Mid"), c.mid) << c.frames << " frames";
        EXPECT_EQ(f.events->Count("End"), c.end) << c.frames << " frames";
    }
    Animated f(Loop(0.5f, 0.2f));
    f.Frames(31);
    EXPECT_EQ(f.events->Sequence(), "S M E S");
    // The loop's end and the next loop's start are one moment: the same frame.
    EXPECT_EQ(f.events->frames[2], f.events->frames[3]);
}

TEST(AnimationEvents, FiringLoopCallsFireEachLoop) {
    Animated f(Crew());
    f.animator->SetTrigger("StartFiring");
    f.Frames(120);  // two seconds: four loops, each calling Fire a quarter second in
    // Fire is due at 0.25, 0.75, 1.25 and 1.75 s, which at 60 frames a second are frames 15, 45,
    // 75 and 105. This also shows that the frame that takes the transition already advances the
    // new state.
    std::vector<std::uint64_t> expected{15, 45, 75, 105};
    EXPECT_EQ(f.events->frames, expected);
    f.animator->SetTrigger("StopFiring");
    f.Frames(120);
    EXPECT_EQ(f.events->Count("Fire"), 4) << "no more shots once stopped";
}

TEST(AnimationEvents, OneLongFrameCrossesSeveralLoops) {
    // A 0.1 s loop: Start at 0, Mid at 0.05, End at 0.1; one frame of scaled time
    // frameSeconds x timeScale x speed.
    struct Case {
        // The product of the three numbers decides the outcome: 0.27, 0.09 x 3 and 0.135 x 2 all
        // cover 0.27 s and so share one sequence. It has two full loops, then the Start at 0.2 and
        // the Mid at 0.25.
        double frameSeconds;
        float timeScale;
        float speed;
        const char* sequence;
    } cases[] = {
        {0.12, 1.0f, 1.0f, "S M E S"},
        {0.27, 1.0f, 1.0f, "S M E S M E S M"},
        {1.0 / 3.0, 1.0f, 1.0f, "S M E S M E S M E S"},
        {0.09, 3.0f, 1.0f, "S M E S M E S M"},
        {0.135, 1.0f, 2.0f, "S M E S M E S M"},
        {0.27, 1.0f, 0.0f, "S"},  // at speed 0 only the events of the starting moment
    };
    for (const Case& c : cases) {
        Animated f(Loop(0.1f, 0.05f));
        f.runtime().SetTimeScale(c.timeScale);
        f.animator->SetSpeed(c.speed);
        // A single call, so all the loops crossed must be worked through inside one update, with
        // their events in time order.
        f.runtime().Frame(c.frameSeconds);
        EXPECT_EQ(f.events->Sequence(), c.sequence)
            << c.frameSeconds << " s at scale " << c.timeScale << ", speed " << c.speed;
    }
}

TEST(AnimationEvents, EndOfAClipPlayedOnceFiresOnceAndHolds) {
    Animated f(Crew());
    f.animator->SetTrigger("GoToDie");
    // 59/60 s falls just short of the event at 1 s. The next two frames carry the clip past it, so
    // the check does not hinge on sixty steps adding up to exactly one second.
    f.Frames(59);
    EXPECT_EQ(f.events->Count("SpawnNewUnit"), 0);
    f.Frames(2);
    EXPECT_EQ(f.events->Count("SpawnNewUnit"), 1);
    f.Frames(300);
    EXPECT_EQ(f.events->Count("SpawnNewUnit"), 1) << "held on its end, the clip fires no more";
    EXPECT_EQ(f.animator->currentStateName(), "Die");
    // Time stops at the end of the clip and does not grow during the 300 extra frames.
    EXPECT_FLOAT_EQ(f.animator->normalizedTime(), 1.0f);
}

TEST(AnimationEvents, AnEventThatDeactivatesItsObjectEndsItsAnimator) {
    Animated f(Crew());
    // As a dying crew member hides itself at the end of its death.
    f.events->onCall = [&f](const std::string& name) {
        // This deactivates the object from within its own animator's update, so the animation
        // system must cope with an animator leaving while it is being advanced.
        if (name == "SpawnNewUnit") f.obj->SetActive(false);
    };
    f.animator->SetTrigger("GoToDie");
    f.Frames(90);
    EXPECT_EQ(f.events->Count("SpawnNewUnit"), 1);
    EXPECT_FALSE(f.obj->activeSelf());
    EXPECT_EQ(f.runtime().animation().animatorCount(), 0u);
    // Activation registers the animator again and resets it at once: Idle is expected without
    // running a frame.
    f.obj->SetActive(true);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    EXPECT_EQ(f.runtime().animation().animatorCount(), 1u);
}

TEST(AnimationEvents, StateChangeInsideAnEventEndsTheFramesEvents) {
    Animated f(Loop(0.1f, 0.05f));
    f.events->onCall = [&f](const std::string& name) {
        // Left alone, this 0.27 s frame would yield "S M E S M E S M". Switching state at the
        // first Mid discards what remains of the old clip's events.
        if (name == "Mid") f.animator->Play("Other");
    };
    f.runtime().Frame(0.27);
    EXPECT_EQ(f.events->Sequence(), "S M");
    EXPECT_EQ(f.animator->currentStateName(), "Other");
}

TEST(AnimationEvents, ReachEveryComponentOfTheObjectThatHasTheOperation) {
    // These locals are declared before the fixture because its builder fills them through
    // references during construction.
    Handles h;
    EventLog* second = nullptr;
    EventLog* onChild = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        h.obj = &s.CreateObject("unit");
        h.animator = &h.obj->AddComponent<engine::Animator>(Loop(0.5f, 0.2f));
        // This component has no operations. It must be passed over quietly, without counting as a
        // missing receiver.
        h.obj->AddComponent<Bystander>();
        h.events = &h.obj->AddComponent<EventLog>();
        second = &h.obj->AddComponent<EventLog>();
        second->SetEnabled(false);  // events belong to the clip, so they reach disabled components too
        onChild = &s.CreateObject("child", h.obj).AddComponent<EventLog>();
    });
    f.Frames(31);
    EXPECT_EQ(h.events->Sequence(), "S M E S");
    EXPECT_EQ(second->Sequence(), "S M E S");
    EXPECT_TRUE(onChild->calls.empty()) << "events stay on the animator's own object";
    EXPECT_FALSE(f.runtime().services().log().Contains("no receiver"));
}

TEST(AnimationEvents, AnEventWithoutReceiverIsLogged) {
    fixtures::SceneFixture f(
        [](engine::Scene& s) { s.CreateObject("unit").AddComponent<engine::Animator>(Loop(0.5f, 0.2f)); });
    // One frame is enough, since the Start event lies at time 0 and fires in the first update.
    f.Frames(1);
    EXPECT_TRUE(
        f.runtime().services().log().Contains("the event \"Start\" of state \"Loop\" has no receiver"));
}

TEST(Animator, TimeScaleSetsItsPaceAndZeroFreezesIt) {
    struct Case {
        float scale;
        // At scale 1 a frame adds 1/60 s, so 0.25 s takes 15 frames; at 0.5 it takes 30. At 2 it
        // works out at 7.5 frames, and the event comes in the eighth, the first to pass it.
        std::uint64_t firstFire;  // frame of the first Fire, a quarter second of scaled time in
    } cases[] = {{1.0f, 15}, {0.5f, 30}, {2.0f, 8}};
    for (const Case& c : cases) {
        Animated f(Crew());
        f.runtime().SetTimeScale(c.scale);
        f.animator->SetTrigger("StartFiring");
        f.Frames(40);
        ASSERT_FALSE(f.events->frames.empty()) << c.scale;
        EXPECT_EQ(f.events->frames[0], c.firstFire) << "time scale " << c.scale;
    }

    Animated f(Crew());
    f.animator->SetTrigger("StartFiring");
    // Ten frames are about 0.17 s, still before Fire at 0.25 s, so calls must stay empty for as
    // long as time stands still.
    f.Frames(10);
    const float t = f.animator->normalizedTime();
    f.runtime().SetTimeScale(0.0f);
    // A trigger set while frozen is kept, not consumed or lost, and takes effect in the first
    // frame after time resumes.
    f.animator->SetTrigger("StopFiring");
    f.Frames(600);
    EXPECT_EQ(f.animator->currentStateName(), "Firing") << "no transition while frozen";
    EXPECT_FLOAT_EQ(f.animator->normalizedTime(), t);
    EXPECT_TRUE(f.events->calls.empty());
    EXPECT_TRUE(f.animator->GetTrigger("StopFiring"));
    f.runtime().SetTimeScale(1.0f);
    f.Frames(1);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

TEST(Animator, StartsOverInTheDefaultStateWhenEnabledAgain) {
    enum class Way { DeactivateObject, DeactivateParent, DisableAnimator };
    for (Way way : {Way::DeactivateObject, Way::DeactivateParent, Way::DisableAnimator}) {
        Handles h;
        engine::GameObject* parent = nullptr;
        fixtures::SceneFixture f([&](engine::Scene& s) {
            parent = &s.CreateObject("raft");
            h.obj = &s.CreateObject("unit", parent);
            h.animator = &h.obj->AddComponent<engine::Animator>(Crew());
            h.events = &h.obj->AddComponent<EventLog>();
        });
        // The argument is the new on/off state: stop(false) halts the animator in the chosen way
        // and stop(true) brings it back.
        auto stop = [&](bool on) {
            switch (way) {
                case Way::DeactivateObject:
                    h.obj->SetActive(on);
                    break;
                case Way::DeactivateParent:
                    parent->SetActive(on);
                    break;
                case Way::DisableAnimator:
                    h.animator->SetEnabled(on);
                    break;
            }
        };
        const int w = static_cast<int>(way);
        // 0.2 is below the walking threshold, so it does not disturb the machine, but it differs
        // from the default 0, so the later reset can be seen.
        h.animator->SetFloat("Velocity", 0.2f);
        h.animator->SetTrigger("StartFiring");
        // Twenty frames are about 0.33 s, past the Fire at 0.25 s but short of the loop's end,
        // which accounts for the single shot counted below.
        f.Frames(20);
        h.animator->SetTrigger("StartFiring");  // waits: firing has no transition on it
        ASSERT_EQ(h.animator->currentStateName(), "Firing");
        const float t = h.animator->normalizedTime();

        stop(false);
        f.Frames(60);
        EXPECT_EQ(f.runtime().animation().animatorCount(), 0u) << w;
        EXPECT_FLOAT_EQ(h.animator->normalizedTime(), t) << "does not advance while stopped, way " << w;
        EXPECT_EQ(h.events->Count("Fire"), 1) << w;

        stop(true);
        // Checked before another frame runs: enabling itself resets the state, time, floats and
        // waiting triggers.
        EXPECT_EQ(h.animator->currentStateName(), "Idle") << w;
        EXPECT_FLOAT_EQ(h.animator->normalizedTime(), 0.0f) << w;
        EXPECT_FLOAT_EQ(h.animator->GetFloat("Velocity"), 0.0f) << "parameters back to defaults, way " << w;
        EXPECT_FALSE(h.animator->GetTrigger("StartFiring")) << w;
        // Half a second of the one-second Idle clip brings the normalised time to about 0.5.
        f.Frames(30);
        EXPECT_EQ(h.animator->currentStateName(), "Idle") << w;
        EXPECT_GT(h.animator->normalizedTime(), 0.4f) << "advancing again, way " << w;
    }
}

TEST(Animator, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
    AnimatorControllerDesc d;
    d.name = "Turret";
    d.defaultState = "Appear";
    d.states = {{"Appear", 0.3f, false, 1.0f, {{0.3f, "End"}}},
                {"Firing", 0.1f, true, 1.0f, {{0.0f, "Start"}}}};
    // There is no trigger or condition here; the exit time flag alone makes this transition valid,
    // and it is taken when the clip ends.
    d.transitions = {{"Appear", "Firing", "", {}, true, true}};
    Animated f(engine::AnimatorController::Create(d, QuietLog()));
    // The frame lasts 0.333 s. Appear uses 0.3 s and fires End, then Firing gets the remaining
    // 0.033 s, enough for its Start at 0 but not for a full 0.1 s loop.
    f.runtime().Frame(1.0 / 3.0);
    EXPECT_EQ(f.events->Sequence(), "E S");
    EXPECT_EQ(f.animator->currentStateName(), "Firing");
    EXPECT_NEAR(f.animator->stateTime(), 1.0 / 3.0 - 0.3, 1e-4);
}

TEST(Animator, PlayJumpsAtOnceAndUnknownNamesAreLogged) {
    Animated f(Crew());
    // The second argument is a fraction of the clip, not seconds: 0.5 of the 0.5 s Firing clip is
    // 0.25 s, exactly where Fire lies.
    f.animator->Play("Firing", 0.5f);
    EXPECT_EQ(f.animator->currentStateName(), "Firing");
    EXPECT_FLOAT_EQ(f.animator->stateTime(), 0.25f);
    f.Frames(1);
    EXPECT_EQ(f.events->Count("Fire"), 1) << "an event at the starting point fires";

    // Unknown names are reported to the runtime's log and otherwise ignored, so the state stays as
    // it was.
    f.animator->Play("Swim");
    f.animator->SetTrigger("Jump");
    f.animator->SetFloat("Height", 1.0f);
    EXPECT_EQ(f.animator->currentStateName(), "Firing");
    EXPECT_TRUE(f.log().Contains("no state named \"Swim\""));
    EXPECT_TRUE(f.log().Contains("no trigger named \"Jump\""));
    EXPECT_TRUE(f.log().Contains("no float named \"Height\""));
}

TEST(Animator, CopyPlaysTheSameControllerFromItsDefaultState) {
    Animated f(Crew());
    f.animator->SetTrigger("StartFiring");
    f.Frames(5);
    engine::GameObject& copy = f.scene().Instantiate(*f.obj);
    auto* a = copy.GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr);
    // The controller is shared between original and copy, while the playing state is not: the
    // original has moved on to Firing and the copy begins in Idle.
    EXPECT_EQ(a->controller(), f.animator->controller());
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(f.runtime().animation().animatorCount(), 2u);
}

engine::Animator* CopyOf(fixtures::SceneFixture& f, engine::GameObject& original) {
    return f.scene().Instantiate(original).GetComponent<engine::Animator>();
}

TEST(Animator, ParametersWorkBeforeTheFirstEnabling) {
    // A pooled template sits inactive; the game may set its parameters before it ever plays.
    engine::Animator* given = nullptr;
    engine::GameObject* parked = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        parked = &s.CreateObject("parked");
        // Deactivated before the Animator is added, so the component has not been enabled when its
        // parameters are used.
        parked->SetActive(false);
        given = &parked->AddComponent<engine::Animator>(Crew());
    });
    engine::Animator* copied = CopyOf(f, *parked);
    for (engine::Animator* a : {given, copied}) {
        a->SetTrigger("StartFiring");
        EXPECT_TRUE(a->GetTrigger("StartFiring"));
        a->ResetTrigger("StartFiring");
        EXPECT_FALSE(a->GetTrigger("StartFiring"));
        a->SetFloat("Velocity", 2.0f);
        EXPECT_EQ(a->GetFloat("Velocity"), 2.0f);
        // A velocity of 2 would satisfy the condition for walking, but no frame has run. Setting
        // parameters does not move the machine by itself.
        EXPECT_EQ(a->currentStateName(), "Idle");
    }
}

TEST(AnimatorController, ReadFromXmlPlaysLikeTheSameMachineInCode) {
    // Leaving out an attribute selects its default: a transition without "from" applies to any
    // state, and a state without "loop" plays once.
    const char* xml = R"(<controller name="Crew" default="Idle">
  <float name="Velocity" default="0"/>
  <state name="Idle" length="1" loop="true"/>
  <state name="Walk" length="0.8" loop="true"/>
  <state name="Firing" length="0.5" loop="true"><event time="0.25" operation="Fire"/></state>
  <state name="Die" length="1"><event time="1" operation="SpawnNewUnit"/></state>
  <transition from="Idle" to="Firing" trigger="StartFiring"/>
  <transition from="Walk" to="Firing" trigger="StartFiring"/>
  <transition from="Firing" to="Idle" trigger="StopFiring"/>
  <transition from="Idle" to="Walk"><condition parameter="Velocity" greater="0.5"/></transition>
  <transition from="Walk" to="Idle"><condition parameter="Velocity" less="0.5"/></transition>
  <transition to="Die" trigger="GoToDie" toSelf="false"/>
</controller>)";
    engine::Log log;
    log.SetSink({});
    auto fromXml = engine::AnimatorController::FromXml(xml, log);
    ASSERT_NE(fromXml, nullptr);
    EXPECT_TRUE(log.lines().empty());

    // Both animators go through the same script. Two frames bring them to Walk, 62 frames of
    // firing (about 1.03 s) give shots at 0.25 and 0.75 s, and 70 frames of dying pass the event
    // at 1 s. Here the S in "F F S" is SpawnNewUnit.
    Animated a(fromXml), b(Crew());
    for (Animated* f : {&a, &b}) {
        f->animator->SetFloat("Velocity", 1.0f);
        f->Frames(2);
        f->animator->SetTrigger("StartFiring");
        f->Frames(62);
        f->animator->SetTrigger("GoToDie");
        f->Frames(70);
    }
    EXPECT_EQ(a.events->calls, b.events->calls);
    EXPECT_EQ(a.events->frames, b.events->frames);
    EXPECT_EQ(a.animator->currentStateName(), "Die");
    EXPECT_EQ(a.events->Sequence(), "F F S");
}

TEST(AnimatorController, ContentMistakesAreLoggedAndLeftOut) {
    struct Case {
        const char* what;
        // Damages one thing in an otherwise good description, so the message and the counts can be
        // traced to that one mistake.
        std::function<void(AnimatorControllerDesc&)> spoil;
        const char* logged;
        // What must survive. The crew has 4 states and 6 transitions, so a bad extra entry has to
        // be dropped without taking good ones with it.
        std::size_t states, transitions;
    } cases[] = {
        {"unknown target",
         [](auto& d) {
             d.transitions.push_back({"Idle", "Swim", "Go", {}, false, true});
         },
         "goes to \"Swim\"", 4, 6},
        {"unknown source",
         [](auto& d) {
             d.transitions.push_back({"Swim", "Idle", "Go", {}, false, true});
         },
         "leaves \"Swim\"", 4, 6},
        {"no requirement",
         [](auto& d) {
             // With no trigger, condition or exit time, nothing would ever hold this transition
             // back.
             d.transitions.push_back({"Idle", "Walk", "", {}, false, true});
         },
         "taken every frame", 4, 6},
        {"state twice",
         [](auto& d) {
             d.states.push_back({"Idle", 1.0f, false, 1.0f, {}});
         },
         "declared twice", 4, 6},
        {"event outside",
         [](auto& d) {
             // states[2] is Firing, whose clip lasts 0.5 s, so playback would not reach an event
             // at 0.7 s.
             d.states[2].events.push_back({0.7f, "Fire"});
         },
         "outside its clip", 4, 6},
        {"unknown default", [](auto& d) { d.defaultState = "Swim"; }, "default state \"Swim\"", 4, 6},
        {"empty loop", [](auto& d) { d.states[0].length = 0.0f; }, "loops a clip of no length", 4, 6},
    };
    for (const Case& c : cases) {
        AnimatorControllerDesc d = CrewDesc();
        c.spoil(d);
        // A fresh log for each case keeps a message from an earlier one from satisfying the check.
        engine::Log log;
        log.SetSink({});
        auto controller = engine::AnimatorController::Create(d, log);
        ASSERT_NE(controller, nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_EQ(controller->states().size(), c.states) << c.what;
        EXPECT_EQ(controller->transitions().size(), c.transitions) << c.what;
    }
    engine::Log log;
    log.SetSink({});
    // Mistakes in single entries still give a controller, but a description with no states, or a
    // document with the wrong root element, gives null. Callers have to check for it.
    EXPECT_EQ(engine::AnimatorController::Create({}, log), nullptr);
    EXPECT_EQ(engine::AnimatorController::FromXml("<machine/>", log), nullptr);
    EXPECT_TRUE(log.Contains("not a <controller> document"));
}

}  // namespace
