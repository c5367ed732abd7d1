/*
 * Checks on which frame coroutines and delayed calls run, in steps of 1/60 s of scaled game time.
 * A test builds a scene with one component, asks it for work, steps whole frames and then compares
 * the frame numbers the component noted. Work can be named by a string from the component's
 * operation table or by a member pointer, and both lead to the same entry. Work asked for before
 * any frame was stepped counts from frame 0, so 0.5 s ends on frame 30. Deactivating the object
 * ends its routines but leaves its delayed calls pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

/// Counts what its routines and delayed calls did, with the frame each happened on.
class Ticker final : public engine::Behaviour<Ticker> {
public:
    // Lists the names that Invoke and StartCoroutine accept as strings. The table is a static
    // local, so it is built once, shared by every Ticker, and the returned reference stays valid.
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable t{engine::Op<&Ticker::Ping>("Ping"),
                                              engine::Op<&Ticker::Pong>("Pong"),
                                              engine::Op<&Ticker::Loop>("Loop")};
        return t;
    }
    void Ping() { pings.push_back(time().frameCount()); }
    void Pong() { pongs.push_back(time().frameCount()); }
    // Has no entry in the table above; the test for a member missing from the table depends on
    // that.
    void Unlisted() {}
    // Never returns, so it goes on until something stops it. Each lap starts a fresh wait of 30
    // frames: begun at frame 0, it notes 30, 60, 90.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5f);
            loops.push_back(time().frameCount());
        }
    }
    engine::Routine WaitOnce(float s) {
        co_await engine::WaitForSeconds(s);
        waits.push_back(time().frameCount());
    }
    // Ends by itself after n resumptions, so stepping more frames adds nothing to the list.
    engine::Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await engine::NextFrame{};
            frames.push_back(time().frameCount());
        }
    }
    // One list for each kind of work: its size tells how often that work ran, its values on which
    // frames.
    std::vector<std::uint64_t> pings, pongs, loops, waits, frames;
};

// These pointers sit in a base class because the scene is built inside the fixture's constructor.
// As members of TickerScene, their null initialisers would run after that and wipe what the
// builder had stored.
struct TickerHandles {
    engine::GameObject* obj = nullptr;
    Ticker* ticker = nullptr;
};

// The handles base is initialised before the fixture builds the scene into it.
struct TickerScene : TickerHandles, fixtures::SceneFixture {
    TickerScene()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              obj = &s.CreateObject("ticker");
              ticker = &obj->AddComponent<Ticker>();
          }) {}
};

TEST(Routines, WaitEndsOnTheFrameScaledTimeReachesIt) {
    // A wait ends on the first frame at or past its time: 0.02 s is 1.2 frames, so frame 2. A wait
    // of zero still suspends and ends on frame 1.
    struct Case {
        float seconds;
        std::uint64_t frame;  // frames are 1/60 s; the wait starts at frame 0
    } cases[] = {{0.5f, 30}, {1.0f, 60}, {0.01f, 1}, {0.0f, 1}, {0.02f, 2}, {10.0f, 600}};
    for (const Case& c : cases) {
        TickerScene f;
        f.ticker->StartCoroutine(f.ticker->WaitOnce(c.seconds));
        // Runs five frames past the due one, so a wait that resumes twice or slightly late shows
        // up in the list.
        f.Frames(static_cast<int>(c.frame) + 5);
        ASSERT_EQ(f.ticker->waits.size(), 1u) << c.seconds;
        EXPECT_EQ(f.ticker->waits[0], c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST(Routines, StoppedWhileWaitingNeverResumesNorWakesItsSlotsNextOwner) {
    TickerScene f;
    engine::RoutineId first = f.ticker->StartCoroutine(f.ticker->WaitOnce(0.5f));
    f.Frames(10);
    f.ticker->StopCoroutine(first);
    EXPECT_FALSE(f.ticker->IsRunning(first));
    // The next routine takes the freed slot; the old timer, still in the wheel, must not wake it.
    engine::RoutineId second = f.ticker->StartCoroutine(f.ticker->WaitOnce(1.0f));
    // This reaches frame 50: past 30, when the stopped wait was due, but short of 70, when the
    // second one ends. A wake-up by the old timer would leave an entry here.
    f.Frames(40);
    EXPECT_TRUE(f.ticker->waits.empty());
    EXPECT_TRUE(f.ticker->IsRunning(second));
    f.Frames(30);
    ASSERT_EQ(f.ticker->waits.size(), 1u);
    EXPECT_EQ(f.ticker->waits[0], 70u);  // started at frame 10, one second later
}

/// Asks for its work from Start, in the middle of its first frame.
class EarlyAsker final : public engine::Behaviour<EarlyAsker> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable t{engine::Op<&EarlyAsker::Ping>("Ping")};
        return t;
    }
    // Runs during frame 1, so the call without delay belongs to frame 1 and the half-second wait
    // ends on 1 + 30 = 31.
    void Start() override {
        Invoke("Ping", 0.0f);
        StartCoroutine(Wait());
    }
    void Ping() { pinged = time().frameCount(); }
    engine::Routine Wait() {
        co_await engine::WaitForSeconds(0.5f);
        waited = time().frameCount();
    }
    // Zero means not run yet, since the first stepped frame has the number 1.
    std::uint64_t pinged = 0, waited = 0;
};

TEST(Routines, WorkAskedEarlyInAFrameCountsFromThatFrame) {
    // Declared ahead of the fixture because the scene builder writes the component's address into
    // it.
    EarlyAsker* asker = nullptr;
    fixtures::SceneFixture f(
        [&](engine::Scene& s) { asker = &s.CreateObject("asker").AddComponent<EarlyAsker>(); });
    f.Frames(40);
    EXPECT_EQ(asker->pinged, 1u) << "a call without delay asked in Start runs in the same frame";
    EXPECT_EQ(asker->waited, 31u)
        << "half a second after the frame of Start (1/60 s), not after the frame before";
}

/// A routine that hands its work to a call without delay, and a call that asks for itself again.
class Relay final : public engine::Behaviour<Relay> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable t{engine::Op<&Relay::Spawn>("Spawn"),
                                              engine::Op<&Relay::Echo>("Echo")};
        return t;
    }
    // Each wave resumes from a timed wait and only then asks for Spawn, so equal lists prove that
    // a call asked for in the middle of a frame is still picked up in that frame.
    engine::Routine Waves() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5f);
            resumed.push_back(time().frameCount());
            Invoke("Spawn", 0.0f);
        }
    }
    void Spawn() { spawned.push_back(time().frameCount()); }
    // Asks for itself twice at most, so the chain ends after three runs.
    void Echo() {
        echoes.push_back(time().frameCount());
        if (echoes.size() < 3) Invoke("Echo", 0.0f);
    }
    std::vector<std::uint64_t> resumed, spawned, echoes;
};

TEST(DelayedCalls, WithoutDelayFromWithinThePassRunInItButNeverLoop) {
    Relay* relay = nullptr;
    fixtures::SceneFixture f(
        [&](engine::Scene& s) { relay = &s.CreateObject("relay").AddComponent<Relay>(); });
    relay->StartCoroutine(relay->Waves());
    relay->Invoke("Echo", 0.1f);
    // 65 frames hold two waves, at 30 and 60; a third would come at 90.
    f.Frames(65);
    EXPECT_EQ(relay->spawned, relay->resumed) << "each wave's call runs in the frame of its wave";
    EXPECT_EQ(relay->resumed.size(), 2u);
    // The timed call asks again: that runs at the end of the same pass; the call made there asks
    // again, and that one waits for the next frame, so a self-renewing call cannot spin.
    EXPECT_EQ(relay->echoes, (std::vector<std::uint64_t>{6, 6, 7}));
}

TEST(Routines, RunAtOnceToTheirFirstWait) {
    TickerScene f;
    bool ran = false;
    // The flag comes in as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would stay in the lambda object and be usable only as long as that object
    // lives.
    auto r = [](bool* flag) -> engine::Routine {
        *flag = true;
        co_await engine::NextFrame{};
    };
    f.ticker->StartCoroutine(r(&ran));
    // No frame has been stepped yet, so the flag can only have been set inside StartCoroutine.
    EXPECT_TRUE(ran);
}

TEST(Routines, NextFrameResumesEachFrameEvenAtTimeScaleZero) {
    TickerScene f;
    f.runtime().SetTimeScale(0.0f);
    // NextFrame counts frames and not game time, so it resumes on 1, 2 and 3 while the clock
    // stands still.
    f.ticker->StartCoroutine(f.ticker->EveryFrame(3));
    f.Frames(5);
    EXPECT_EQ(f.ticker->frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(Routines, TimeScaleStretchesAndFreezesWaits) {
    TickerScene f;
    f.ticker->StartCoroutine(f.ticker->WaitOnce(1.0f));
    // The new scale applies to a wait already under way: 60 frames at half speed give 0.5 s, 600
    // frozen frames add nothing, and the last 30 at full speed complete the 1 s.
    f.runtime().SetTimeScale(0.5f);
    f.Frames(60);
    EXPECT_TRUE(f.ticker->waits.empty()) << "only half a second of game time has passed";
    f.runtime().SetTimeScale(0.0f);
    f.Frames(600);
    EXPECT_TRUE(f.ticker->waits.empty()) << "frozen at time scale 0";
    f.runtime().SetTimeScale(1.0f);
    f.Frames(30);
    EXPECT_EQ(f.ticker->waits.size(), 1u);
}

// The three ways to stop are told apart by the running total of laps: two loops note one lap each
// by frame 30, the one left adds a third by frame 60, and after that the total must stay at 3.
TEST(Routines, StopOneStopAllAndByName) {
    TickerScene f;
    engine::RoutineId a = f.ticker->StartCoroutine(f.ticker->Loop());
    // Started by name, so it has no stored id here and is later stopped by name as well.
    f.ticker->StartCoroutine("Loop");
    EXPECT_EQ(f.runtime().scheduler().routineCount(), 2u);
    f.Frames(30);
    EXPECT_EQ(f.ticker->loops.size(), 2u);
    f.ticker->StopCoroutine(a);
    EXPECT_FALSE(f.ticker->IsRunning(a));
    f.Frames(30);
    EXPECT_EQ(f.ticker->loops.size(), 3u);
    f.ticker->StopCoroutine("Loop");
    f.Frames(60);
    EXPECT_EQ(f.ticker->loops.size(), 3u);
    f.ticker->StartCoroutine(f.ticker->Loop());
    f.ticker->StartCoroutine(f.ticker->Loop());
    // Comes before either new loop reaches its first wake-up, so neither may add a lap.
    f.ticker->StopAllCoroutines();
    f.Frames(60);
    EXPECT_EQ(f.ticker->loops.size(), 3u);
    EXPECT_EQ(f.runtime().scheduler().routineCount(), 0u);
}

TEST(Routines, DeactivationEndsThemButDisablingDoesNot) {
    TickerScene f;
    f.ticker->StartCoroutine(f.ticker->Loop());
    f.ticker->SetEnabled(false);
    f.Frames(30);
    EXPECT_EQ(f.ticker->loops.size(), 1u) << "a disabled component's routine goes on";
    // No frame passes between the two calls, so the routine must end at the deactivation itself; a
    // routine that was merely paused would go on after the second call.
    f.obj->SetActive(false);
    f.obj->SetActive(true);
    f.Frames(60);
    EXPECT_EQ(f.ticker->loops.size(), 1u) << "deactivation stopped it for good";
    EXPECT_EQ(f.runtime().scheduler().routineCount(), 0u);
    f.obj->SetActive(false);
    // The refusal shows as an invalid id, which callers can test with valid().
    EXPECT_FALSE(f.ticker->StartCoroutine(f.ticker->Loop()).valid())
        << "no routine starts on an inactive object";
}

TEST(Routines, RoutineThatStopsItselfEndsAtItsNextWait) {
    TickerScene f;
    int steps = 0;
    // Counts one step before the stop and one after it; the third lies behind the wait and is
    // never reached, so the total is 2.
    auto r = [](Ticker* t, int* n) -> engine::Routine {
        ++*n;
        t->StopAllCoroutines();
        ++*n;  // still runs: the stop takes effect at the next suspension
        co_await engine::NextFrame{};
        ++*n;
    };
    f.ticker->StartCoroutine(r(f.ticker, &steps));
    f.Frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(f.runtime().scheduler().routineCount(), 0u);
}

TEST(Routines, LongWaitsBeyondTheWheelStillEndOnTime) {
    TickerScene f;
    f.ticker->StartCoroutine(f.ticker->WaitOnce(75.0f));
    f.ticker->StartCoroutine(f.ticker->WaitOnce(7.5f));
    f.Frames(60 * 80);
    // The list is in order of finishing, not of starting: 7.5 s ends on frame 450 and 75 s on
    // frame 4500. The exact numbers also show that no drift builds up over thousands of frames.
    EXPECT_EQ(f.ticker->waits, (std::vector<std::uint64_t>{450, 4500}));
}

TEST(DelayedCalls, FireOnceAfterTheirDelayInRequestOrder) {
    TickerScene f;
    f.ticker->Invoke("Pong", 0.0f);
    f.ticker->Invoke("Ping", 0.0f);
    f.ticker->Invoke("Ping", 1.0f);
    EXPECT_TRUE(f.ticker->IsInvoking("Ping"));
    // Asked before the first frame, the calls without delay run in frame 1. The one-second call
    // counts from frame 0 and so lands on 60, not 61.
    f.Frames(1);
    EXPECT_EQ(f.ticker->pings, (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(f.ticker->pongs, (std::vector<std::uint64_t>{1}));
    f.Frames(100);
    EXPECT_EQ(f.ticker->pings, (std::vector<std::uint64_t>{1, 60}));
    EXPECT_FALSE(f.ticker->IsInvoking());
}

TEST(DelayedCalls, CancelByNameLeavesTheOthers) {
    TickerScene f;
    f.ticker->Invoke("Ping", 0.5f);
    f.ticker->Invoke("Ping", 0.7f);
    f.ticker->Invoke("Pong", 0.5f);
    // Drops both pending Ping calls, whatever their delays, and leaves Pong alone.
    f.ticker->CancelInvoke("Ping");
    EXPECT_FALSE(f.ticker->IsInvoking("Ping"));
    EXPECT_TRUE(f.ticker->IsInvoking("Pong"));
    f.Frames(60);
    EXPECT_TRUE(f.ticker->pings.empty());
    EXPECT_EQ(f.ticker->pongs.size(), 1u);
}

TEST(DelayedCalls, RepeatingUntilCancelled) {
    TickerScene f;
    // The first number is the delay to the first call, the second the gap between calls: frame 30,
    // then every 15 frames, giving 45 and 60.
    f.ticker->InvokeRepeating("Ping", 0.5f, 0.25f);
    f.Frames(60);
    EXPECT_EQ(f.ticker->pings, (std::vector<std::uint64_t>{30, 45, 60}));
    f.ticker->CancelInvoke();
    // Without the cancel, calls would follow on 75, 90, 105 and 120.
    f.Frames(60);
    EXPECT_EQ(f.ticker->pings.size(), 3u);
}

TEST(DelayedCalls, FrozenAtTimeScaleZero) {
    TickerScene f;
    f.ticker->Invoke("Ping", 0.1f);
    f.runtime().SetTimeScale(0.0f);
    // The 120 frozen frames use up none of the 0.1 s, so the call still needs its full 6 frames
    // afterwards.
    f.Frames(120);
    EXPECT_TRUE(f.ticker->pings.empty());
    f.runtime().SetTimeScale(1.0f);
    f.Frames(6);
    EXPECT_EQ(f.ticker->pings.size(), 1u);
}

// Unlike a routine, a pending call survives both switches being off and fires on frame 6 as usual.
TEST(DelayedCalls, StillFireWhileDisabledOrInactive) {
    TickerScene f;
    f.ticker->Invoke("Ping", 0.1f);
    f.ticker->Invoke("Pong", 0.1f);
    f.ticker->SetEnabled(false);
    f.obj->SetActive(false);
    f.Frames(10);
    EXPECT_EQ(f.ticker->pings.size(), 1u);
    EXPECT_EQ(f.ticker->pongs.size(), 1u);
}

// The call itself fires on frame 6 in all four cases; only the object's active flag decides
// whether it may then start the routine.
TEST(DelayedCalls, ThatNameARoutineStartItOnlyOnAnActiveObject) {
    struct Case {
        bool active, enabled;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", enabled " << c.enabled);
        TickerScene f;
        f.ticker->Invoke("Loop", 0.1f);
        f.ticker->SetEnabled(c.enabled);
        f.obj->SetActive(c.active);
        // The loop starts on frame 6 and notes laps on 36 and 66, so two fit into 90 frames. The
        // 60 frames further down add 96 and 126, which makes four.
        f.Frames(90);
        // A routine runs on while its component is disabled, but never on an inactive object.
        EXPECT_EQ(f.ticker->loops.size(), c.active ? 2u : 0u);
        EXPECT_EQ(f.runtime().scheduler().routineCount(), c.active ? 1u : 0u);
        // The refusal is logged exactly when the object is inactive; a disabled component alone
        // gives no message.
        EXPECT_EQ(f.runtime().services().log().Contains("Invoke: \"ticker\" is inactive, so \"Loop\""),
                  !c.active);
        // For the inactive cases this shows that the refused start was dropped and not kept for
        // later.
        f.obj->SetActive(true);
        f.Frames(60);
        EXPECT_EQ(f.ticker->loops.size(), c.active ? 4u : 0u) << "nothing was left to start later";
    }
}

TEST(DelayedCalls, NamedByMemberShareTheTablesNames) {
    TickerScene f;
    // Each request is made in one form and queried or cancelled in the other, since both must
    // resolve to the same table entry.
    f.ticker->Invoke<&Ticker::Ping>(0.1f);
    f.ticker->InvokeRepeating<&Ticker::Pong>(0.1f, 0.1f);
    EXPECT_TRUE(f.ticker->IsInvoking("Ping"));
    EXPECT_TRUE(f.ticker->IsInvoking<&Ticker::Pong>());
    f.ticker->CancelInvoke("Pong");
    EXPECT_FALSE(f.ticker->IsInvoking<&Ticker::Pong>());
    const engine::RoutineId loop = f.ticker->StartCoroutine<&Ticker::Loop>();
    // Forty frames take in Ping on frame 6 and the first lap on 30, but end before the second lap
    // on 60.
    f.Frames(40);
    EXPECT_EQ(f.ticker->pings, (std::vector<std::uint64_t>{6}));
    EXPECT_TRUE(f.ticker->pongs.empty());
    EXPECT_EQ(f.ticker->loops, (std::vector<std::uint64_t>{30}));
    f.ticker->StopCoroutine("Loop");
    EXPECT_FALSE(f.ticker->IsRunning(loop)) << "started by member, stopped by its name";
    // Now the other way round: asked for by name, cancelled or stopped by member. The counts must
    // stay where they were.
    f.ticker->Invoke("Ping", 0.1f);
    f.ticker->CancelInvoke<&Ticker::Ping>();
    f.ticker->StartCoroutine("Loop");
    f.ticker->StopCoroutine<&Ticker::Loop>();
    f.Frames(60);
    EXPECT_EQ(f.ticker->pings.size(), 1u);
    EXPECT_EQ(f.ticker->loops.size(), 1u);
    EXPECT_EQ(f.runtime().scheduler().routineCount(), 0u);
}

TEST(DelayedCalls, ANamedMemberMissingFromTheTableIsABrokenRule) {
    TickerScene f;
    // In a debug build the statement runs in a child process that has to die with this text. With
    // NDEBUG the macro simply runs it here, which is why the checks below can look at its effects.
    EXPECT_DEBUG_DEATH(f.ticker->Invoke<&Ticker::Unlisted>(0.1f), "does not list; add");
#ifdef NDEBUG
    // Without the assertion the request must be dropped and logged, leaving no call pending.
    EXPECT_FALSE(f.ticker->IsInvoking());
    EXPECT_TRUE(f.runtime().services().log().Contains("Invoke: a component of \"ticker\" names a member"));
#endif
}

TEST(DelayedCalls, UnknownNameIsLoggedAndIgnored) {
    TickerScene f;
    // A name known only at run time may be wrong, so this path logs and goes on in every build,
    // unlike the member form above.
    f.ticker->Invoke("Nope", 0.1f);
    EXPECT_FALSE(f.ticker->IsInvoking());
    EXPECT_TRUE(f.runtime().services().log().Contains("no operation named \"Nope\""));
}

TEST(DelayedCalls, GoneWithTheirScene) {
    // Lives outside the scene, so it can still be read after the component holding its address is
    // gone.
    int calls = 0;
    struct Counter final : engine::Behaviour<Counter> {
        int* n = nullptr;
        const engine::OperationTable& Operations() const override {
            static const engine::OperationTable t{engine::Op<&Counter::Hit>("Hit")};
            return t;
        }
        void Hit() { ++*n; }
    };
    fixtures::SceneFixture f([&](engine::Scene& s) {
        auto& c = s.CreateObject("c").AddComponent<Counter>();
        c.n = &calls;
        // Due on frame 30, well inside the 60 frames stepped after the other scene was asked for.
        c.Invoke("Hit", 0.5f);
    });
    f.runtime().RegisterScene("Empty", [](engine::Scene&) {});
    f.runtime().LoadScene("Empty");
    f.Frames(60);
    EXPECT_EQ(calls, 0);
}

}  // namespace
