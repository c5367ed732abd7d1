/*
 * Checks the order in which the runtime calls component callbacks as scenes are built, objects are
 * switched on and off or reparented, and frames pass. A recording component writes a line into a
 * shared journal for its callbacks; a test builds a scene, acts on it, then drains the journal and
 * compares it with the exact expected sequence. Draining empties the journal, so each comparison
 * covers what happened since the previous one, and an empty journal means silence. Scene builders
 * hand object pointers out to the test's local variables, which the test body then uses. The last
 * test drives a runtime of its own and counts physics steps instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

using Journal = std::vector<std::string>;

/// Appends every callback it receives to a journal, as "<label>.<Callback>".
class Recorder final : public engine::Behaviour<Recorder> {
public:
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // The hook runs whether or not frames are recorded, so a test can act in the middle of a frame
    // without filling the journal with frame entries.
    void Update() override {
        if (recordFrames) Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    // Off unless a test asks for it, so the other tests can list their expected entries without
    // this callback.
    void OnSceneBuilt() override {
        if (recordBuild) Note("OnSceneBuilt");
    }
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    bool recordFrames = false;
    bool recordBuild = false;

private:
    // The entry is written before the hook runs, so whatever the hook triggers is journalled after
    // the Awake that caused it. The text is wrapped in a std::string because comparing two char
    // pointers would compare addresses.
    void Note(const char* what) {
        journal_->push_back(label_ + "." + what);
        if (std::string(what) == "Awake" && onAwake) onAwake();
    }
    // Not owned. The tests declare the journal before the fixture, so it is destroyed after it and
    // this pointer stays valid while the fixture's scene lives.
    Journal* journal_;
    std::string label_;
};

// Swapping with an empty journal returns the entries and clears the source in one go, so the next
// check sees only newer callbacks.
Journal Drain(Journal& j) {
    Journal out;
    out.swap(j);
    return out;
}

// Awake and OnEnable come as a pair per component, not as one pass of each over the scene. Start
// is held back until the first frame.
TEST(Lifecycle, SceneLoadAwakesEverythingBeforeAnyStart) {
    Journal j;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        auto& a = s.CreateObject("A");
        a.AddComponent<Recorder>(&j, "a1");
        a.AddComponent<Recorder>(&j, "a2");
        auto& child = s.CreateObject("A/child", &a);
        child.AddComponent<Recorder>(&j, "c");
        auto& b = s.CreateObject("B");
        b.AddComponent<Recorder>(&j, "b");
    });
    EXPECT_EQ(Drain(j), (Journal{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c.Awake", "c.OnEnable",
                                 "b.Awake", "b.OnEnable"}));
    f.Frames(1);
    EXPECT_EQ(Drain(j), (Journal{"a1.Start", "a2.Start", "c.Start", "b.Start"}));
    // Frame callbacks are not recorded here, so the only entry that could appear is a second
    // Start.
    f.Frames(1);
    EXPECT_TRUE(j.empty()) << "Start runs once";
}

TEST(Lifecycle, EveryComponentOfABuiltSceneHearsOnSceneBuiltOnceAfterTheWakeAndBeforeTheFirstFrame) {
    // Pooled objects wake in the middle of play: they size their lists here, asleep or not.
    Journal j;
    engine::GameObject* pooled = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        s.CreateObject("Awake").AddComponent<Recorder>(&j, "a").recordBuild = true;
        pooled = &s.CreateObject("Pooled");
        pooled->AddComponent<Recorder>(&j, "p").recordBuild = true;
        // Switched off inside the builder, before the scene wakes, so the object sleeps through
        // the wake.
        pooled->SetActive(false);
    });
    // The sleeping object hears OnSceneBuilt although it has had no Awake, so a handler must not
    // count on Awake having run.
    EXPECT_EQ(Drain(j), (Journal{"a.Awake", "a.OnEnable", "a.OnSceneBuilt", "p.OnSceneBuilt"}));
    f.Frames(1);
    pooled->SetActive(true);
    // This component joins after the build and records the callback too, so the final list also
    // shows that neither a late wake nor a late component gets OnSceneBuilt.
    pooled->AddComponent<Recorder>(&j, "later").recordBuild = true;
    f.Frames(1);
    EXPECT_EQ(Drain(j), (Journal{"a.Start", "p.Awake", "p.OnEnable", "later.Awake", "later.OnEnable", "p.Start",
                                 "later.Start"}));
}

TEST(Lifecycle, FrameOrderIsStartFixedUpdateUpdateLateUpdate) {
    Journal j;
    Recorder* r = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) { r = &s.CreateObject("A").AddComponent<Recorder>(&j, "r"); });
    r->recordFrames = true;
    // Throws away Awake and OnEnable, leaving only frame callbacks to compare.
    Drain(j);
    // Frame 1 (16.7 ms) has no fixed step yet; frame 2 (33.3 ms) has the first one at 20 ms.
    f.Frames(2);
    EXPECT_EQ(Drain(j), (Journal{"r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    Journal j;
    engine::GameObject* obj = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        obj = &s.CreateObject("Late");
        obj->AddComponent<Recorder>(&j, "late");
        obj->SetActive(false);
    });
    f.Frames(3);
    EXPECT_TRUE(j.empty()) << "no callback while inactive, not even Awake";
    obj->SetActive(true);
    EXPECT_EQ(Drain(j), (Journal{"late.Awake", "late.OnEnable"}));
    f.Frames(1);
    EXPECT_EQ(Drain(j), (Journal{"late.Start"}));
    // Off and on again with no frame between: both callbacks run inside the SetActive calls, not
    // at the next frame.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(Drain(j), (Journal{"late.OnDisable", "late.OnEnable"})) << "Awake and Start run once";
    f.Frames(1);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, NestedActivationFollowsHierarchyAndOwnFlags) {
    Journal j;
    engine::GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *off = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        root = &s.CreateObject("root");
        root->AddComponent<Recorder>(&j, "root");
        mid = &s.CreateObject("mid", root);
        mid->AddComponent<Recorder>(&j, "mid");
        leaf = &s.CreateObject("leaf", mid);
        leaf->AddComponent<Recorder>(&j, "leaf");
        off = &s.CreateObject("off", mid);
        off->AddComponent<Recorder>(&j, "off");
        // Two kinds of sleep are set up: this object is off by its own flag, while mid and leaf
        // are off only because root is.
        off->SetActive(false);
        root->SetActive(false);
    });
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(leaf->activeInHierarchy());
    // The object's own flag stays true under an inactive ancestor; that is what lets it come back
    // when the ancestor does.
    EXPECT_TRUE(leaf->activeSelf());
    root->SetActive(true);
    EXPECT_EQ(Drain(j), (Journal{"root.Awake", "root.OnEnable", "mid.Awake", "mid.OnEnable", "leaf.Awake", "leaf.OnEnable"}))
        << "parents first; a child inactive by its own flag stays asleep";
    EXPECT_FALSE(off->activeInHierarchy());
    mid->SetActive(false);
    // The object named off is missing because it never woke, so it has no OnDisable to hear.
    EXPECT_EQ(Drain(j), (Journal{"mid.OnDisable", "leaf.OnDisable"}));
    off->SetActive(true);  // its parent is inactive: nothing runs yet
    EXPECT_TRUE(j.empty());
    mid->SetActive(true);
    // One activation gives different callbacks: leaf has woken before and only gets OnEnable,
    // while off wakes for the first time and gets Awake as well.
    EXPECT_EQ(Drain(j), (Journal{"mid.OnEnable", "leaf.OnEnable", "off.Awake", "off.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsAwakeButNoFrames) {
    Journal j;
    Recorder* r = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        r = &s.CreateObject("A").AddComponent<Recorder>(&j, "r");
        // The object stays active and only the component is off: Awake still runs, but OnEnable
        // and Start wait for the component to be enabled.
        r->SetEnabled(false);
    });
    r->recordFrames = true;
    EXPECT_EQ(Drain(j), (Journal{"r.Awake"}));
    f.Frames(3);
    EXPECT_TRUE(j.empty());
    r->SetEnabled(true);
    EXPECT_EQ(Drain(j), (Journal{"r.OnEnable"}));
    f.Frames(1);
    // Exactly one FixedUpdate is due: the three earlier frames end at 50 ms and used the steps at
    // 20 and 40 ms, and this one ends at 66.7 ms and takes the step at 60 ms.
    EXPECT_EQ(Drain(j), (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}))
        << "Start before its first frame, even when enabled late";
}

TEST(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrameOnce) {
    Journal j;
    Recorder *a = nullptr, *b = nullptr;
    engine::GameObject* bObj = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        a = &s.CreateObject("A").AddComponent<Recorder>(&j, "a");
        bObj = &s.CreateObject("B");
        b = &bObj->AddComponent<Recorder>(&j, "b");
        bObj->SetActive(false);
    });
    f.Frames(1);
    Drain(j);
    // Set before the activation, so that an Update or LateUpdate reaching b too early would show
    // in the journal.
    b->recordFrames = true;
    a->onUpdate = [&] {
        bObj->SetActive(true);
        a->onUpdate = nullptr;
    };
    f.Frames(1);
    EXPECT_EQ(Drain(j), (Journal{"b.Awake", "b.OnEnable"})) << "woken at once, but no frame work before its Start";
    f.Frames(1);
    // This third frame runs from 33.3 to 50 ms and holds the step at 40 ms, hence the single
    // FixedUpdate.
    EXPECT_EQ(Drain(j), (Journal{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingDuringAwakeStopsTheSubtree) {
    Journal j;
    engine::GameObject *root = nullptr, *child = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        root = &s.CreateObject("root");
        auto& r = root->AddComponent<Recorder>(&j, "root");
        // Runs from within Awake, before the object's OnEnable, so the wake is interrupted
        // halfway.
        r.onAwake = [&] { root->SetActive(false); };
        child = &s.CreateObject("child", root);
        child->AddComponent<Recorder>(&j, "child");
    });
    EXPECT_EQ(Drain(j), (Journal{"root.Awake"})) << "the deactivation took over: no OnEnable, the child never woke";
    EXPECT_FALSE(child->activeInHierarchy());
    root->GetComponent<Recorder>()->onAwake = nullptr;
    root->SetActive(true);
    // The root does not repeat Awake, since it had run before the interruption; the child has its
    // first one only now.
    EXPECT_EQ(Drain(j), (Journal{"root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, SetParentUnderInactiveParentDisables) {
    Journal j;
    engine::GameObject *hidden = nullptr, *mover = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        hidden = &s.CreateObject("hidden");
        hidden->SetActive(false);
        mover = &s.CreateObject("mover");
        mover->AddComponent<Recorder>(&j, "m");
    });
    Drain(j);
    // The mover's own flag does not change; it goes inactive through its new parent, and OnDisable
    // runs inside SetParent.
    mover->SetParent(hidden);
    EXPECT_EQ(Drain(j), (Journal{"m.OnDisable"}));
    mover->SetParent(nullptr);
    EXPECT_EQ(Drain(j), (Journal{"m.OnEnable"}));
}

TEST(Lifecycle, ApplicationPauseReachesRunningComponents) {
    Journal j;
    engine::GameObject* off = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        s.CreateObject("on").AddComponent<Recorder>(&j, "on");
        off = &s.CreateObject("off");
        off->AddComponent<Recorder>(&j, "off");
        // Never woken, so it must hear neither the pause nor the resume.
        off->SetActive(false);
    });
    Drain(j);
    f.runtime().SetApplicationPaused(true);
    f.runtime().SetApplicationPaused(false);
    EXPECT_EQ(Drain(j), (Journal{"on.Pause", "on.Resume"}));
}

}  // namespace

namespace {

class StepCounter final : public engine::Behaviour<StepCounter> {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST(Lifecycle, AFrameRunsAtMostItsShareOfPhysicsStepsHoweverShortTheStep) {
    // A step of a nanosecond would otherwise run some sixteen million steps in one frame.
    engine::RuntimeOptions options;
    options.fixedStepSeconds = 1e-9;
    // Built directly because the options have to be passed to the constructor.
    engine::Runtime runtime(options);
    runtime.services().log().SetSink({});
    StepCounter* counter = nullptr;
    runtime.RegisterScene("S", [&](engine::Scene& s) { counter = &s.CreateObject("A").AddComponent<StepCounter>(); });
    runtime.LoadSceneNow("S");
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(counter->steps, options.maximumFixedStepsPerFrame);
    runtime.Frame(1.0 / 60.0);
    // The second frame adds exactly one more full share, so the time left over from the first
    // frame does not raise the limit.
    EXPECT_EQ(counter->steps, 2 * options.maximumFixedStepsPerFrame);
    std::size_t said = 0;
    for (const std::string& line : runtime.services().log().lines()) said += line.find("physics steps") != std::string::npos;
    // Both frames hit the limit, yet the log mentions it once, so a lasting overload does not
    // flood the log.
    EXPECT_EQ(said, 1u);
}

}  // namespace
