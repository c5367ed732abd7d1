/*
 * Checks the life of objects in a scene: waking, copying from a template, surviving a load, being
 * found, and being destroyed. Scenes are built in the fixture's callback and wake only after it
 * returns, so components can be configured before their Awake. Small behaviours count or log the
 * callbacks they hear, and the tests compare those records with the scene's own lists. Destroy
 * takes effect at once, so it is refused in the middle of a frame and while the target itself is
 * being activated or deactivated; the parameterised test at the end covers those refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CloneMap.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

/// Holds references to other objects, one inside its own subtree and one outside.
class Linker final : public engine::Behaviour<Linker> {
public:
    void Awake() override { ++awakes; }
    // Runs on the copy when its fields already hold the template's values, so the pointers still
    // lead into the template. Remap turns a pointer to something inside the copied subtree into
    // its counterpart in the copy and returns others, such as the one to "world", unchanged.
    void OnCloned(const engine::CloneMap& map) override {
        inside = map.Remap(inside);
        outside = map.Remap(outside);
        peer = map.Remap(peer);
    }
    engine::GameObject* inside = nullptr;
    engine::GameObject* outside = nullptr;
    Linker* peer = nullptr;
    int value = 0;
    // Copied like the other fields, so a copy starts from its template's count and not from 0.
    int awakes = 0;
};

/// Marks its own object to survive scene loads while it wakes, as a manager kept across loads does.
class SelfKeeper final : public engine::Behaviour<SelfKeeper> {
public:
    // This takes the object out of the scene's roots while the scene is still waking them.
    void Awake() override { runtime().DontDestroyOnLoad(gameObject()); }
};

// "manager" leaves the root list during its own Awake and "after" moves up into its place. A plain
// walk by index would then step over "after", and its count would stay 0.
TEST(Scene, AnObjectKeptFromItsAwakeDoesNotStopTheRootsAfterItWaking) {
    Linker* before = nullptr;
    Linker* after = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        before = &s.CreateObject("before").AddComponent<Linker>();
        s.CreateObject("manager").AddComponent<SelfKeeper>();
        after = &s.CreateObject("after").AddComponent<Linker>();
    });
    EXPECT_EQ(before->awakes, 1);
    EXPECT_EQ(after->awakes, 1);
    EXPECT_NE(f.runtime().persistentScene().Find("manager"), nullptr);
    EXPECT_EQ(f.scene().Find("manager"), nullptr);
}

TEST(Scene, TemplateCopyRemapsReferencesIntoTheCopy) {
    engine::GameObject *tmpl = nullptr, *holder = nullptr, *world = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        world = &s.CreateObject("world");
        holder = &s.CreateObject("holder");
        tmpl = &s.CreateObject("cell");
        tmpl->SetTag("Raft");
        tmpl->SetLayer(6);
        tmpl->transform().SetLocalPosition({1, 2, 3});
        auto& fence = s.CreateObject("fence", tmpl);
        auto& l = tmpl->AddComponent<Linker>();
        // One reference into the subtree, one out of it, and below one to a component on the
        // child, so each kind of remapping is covered.
        l.inside = &fence;
        l.outside = world;
        l.value = 7;
        auto& fl = fence.AddComponent<Linker>();
        l.peer = &fl;
        // Switched off while the scene is still being built, so the template's components never
        // wake and their count stays 0.
        tmpl->SetActive(false);
    });
    engine::GameObject& copy = f.scene().Instantiate(*tmpl, holder);
    EXPECT_EQ(copy.parent(), holder);
    EXPECT_EQ(copy.name(), "cell");
    EXPECT_EQ(copy.tag(), "Raft");
    EXPECT_EQ(copy.layer(), 6);
    EXPECT_FALSE(copy.activeSelf()) << "copies keep the template's flag";
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    auto* l = copy.GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->value, 7);
    EXPECT_EQ(l->inside, copy.FindChild("fence"));
    EXPECT_EQ(l->outside, world);
    EXPECT_EQ(l->peer, copy.FindChild("fence")->GetComponent<Linker>());
    // An inactive copy does not wake when it is made. Its Awake comes with the first activation
    // below.
    EXPECT_EQ(l->awakes, 0);
    copy.SetActive(true);
    EXPECT_EQ(l->awakes, 1);
    EXPECT_EQ(tmpl->GetComponent<Linker>()->awakes, 0) << "the template is untouched";
}

TEST(Scene, ActiveCopyInALiveSceneWakesAtOnce) {
    engine::GameObject* tmpl = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        tmpl = &s.CreateObject("t");
        tmpl->AddComponent<Linker>();
    });
    // No parent is given, so the copy becomes a root beside its template, which makes two roots.
    engine::GameObject& copy = f.scene().Instantiate(*tmpl);
    // Fields are copied as they stand (the template had woken once), then the copy wakes.
    EXPECT_EQ(copy.GetComponent<Linker>()->awakes, tmpl->GetComponent<Linker>()->awakes + 1);
    EXPECT_TRUE(copy.GetComponent<Linker>()->isActiveAndEnabled());
    EXPECT_EQ(f.scene().roots().size(), 2u);
}

TEST(Scene, LoadReplacesTheSceneAndKeepsSurvivors) {
    engine::GameObject* keeper = nullptr;
    Linker* keeperLinker = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        keeper = &s.CreateObject("keeper");
        keeperLinker = &keeper->AddComponent<Linker>();
        s.CreateObject("keeper/child", keeper);
        s.CreateObject("gone");
    });
    // Moves the whole subtree to the persistent scene; the child goes along with its parent.
    f.runtime().DontDestroyOnLoad(*keeper);
    int builds = 0;
    // Registering only stores the builder. It runs when the load is carried out, which the counter
    // confirms happens once.
    f.runtime().RegisterScene("Next", [&](engine::Scene& s) {
        ++builds;
        s.CreateObject("fresh");
    });
    f.runtime().LoadScene("Next");
    EXPECT_EQ(f.runtime().activeSceneName(), "Test") << "the load waits for the end of the frame";
    f.Frames(1);
    EXPECT_EQ(f.runtime().activeSceneName(), "Next");
    EXPECT_EQ(builds, 1);
    EXPECT_NE(f.scene().Find("fresh"), nullptr);
    EXPECT_EQ(f.scene().Find("gone"), nullptr);
    // The same address as before the load: the object was moved, not made again, so pointers to it
    // stay good.
    EXPECT_EQ(f.runtime().persistentScene().Find("keeper"), keeper);
    EXPECT_EQ(keeper->childCount(), 1);
    EXPECT_EQ(keeperLinker->awakes, 1) << "a survivor does not wake again";
    EXPECT_TRUE(keeperLinker->isActiveAndEnabled());
    // Going back to the first scene must not add to the persistent one, which still holds the
    // single keeper.
    f.runtime().LoadScene("Test");
    f.Frames(1);
    EXPECT_EQ(f.runtime().persistentScene().roots().size(), 1u);
}

TEST(Scene, UnknownSceneIsLoggedAndNothingChanges) {
    fixtures::SceneFixture f([](engine::Scene& s) { s.CreateObject("a"); });
    f.runtime().LoadScene("Nowhere");
    // A load is carried out at the end of a frame, so one has to pass before an unchanged scene
    // proves anything.
    f.Frames(1);
    EXPECT_EQ(f.runtime().activeSceneName(), "Test");
    EXPECT_TRUE(f.runtime().services().log().Contains("no scene named \"Nowhere\""));
}

TEST(Scene, FindByPathAndComponentsInChildren) {
    fixtures::SceneFixture f([](engine::Scene& s) {
        auto& a = s.CreateObject("A");
        auto& b = s.CreateObject("B", &a);
        auto& c = s.CreateObject("C", &b);
        c.AddComponent<Linker>();
        auto& d = s.CreateObject("D", &b);
        d.AddComponent<Linker>();
        // The component on D exists but is inactive, which is what separates the two searches
        // below.
        d.SetActive(false);
    });
    EXPECT_NE(f.scene().Find("A/B/C"), nullptr);
    EXPECT_EQ(f.scene().Find("A/X"), nullptr);
    std::vector<Linker*> active, all;
    f.scene().FindObjectsOfType(active);
    // The flag includes inactive objects: the default search finds only the component on C, this
    // one also that on D.
    f.scene().FindObjectsOfType(all, true);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace

namespace {

// Null while no test is listening. A test points it at a local vector and has to reset it before
// that vector ends. Resetting it before the fixture goes also keeps the probes disabled during
// teardown out of the log.
std::vector<std::string>* g_destroyLog = nullptr;

/// What a probe's object heard, kept outside the probe so that it can be read after the probe is gone.
struct Heard {
    int updates = 0, ticks = 0, delayedCalls = 0, contacts = 0;
};

/// Counts what its object still hears: frames, a routine's ticks, delayed calls and contacts.
class Probe final : public engine::Behaviour<Probe> {
public:
    // Counts into the caller's record if one is given, otherwise into its own. A test that
    // destroys the probe must pass one, because its own record is freed with it.
    explicit Probe(Heard* heard = nullptr) : heard_(heard ? heard : &own_) {}
    const engine::OperationTable& Operations() const override {
        // Invoke names its target by text, and this table ties the text "Delayed" to the method.
        // It is built once and shared by all probes.
        static const engine::OperationTable t{engine::Op<&Probe::Delayed>("Delayed")};
        return t;
    }
    void Start() override {
        // Starts both kinds of pending work, a routine and a delayed call, so a destroy has
        // something of each to withdraw.
        StartCoroutine(Tick());
        Invoke("Delayed", 0.5f);
    }
    void Update() override { ++heard_->updates; }
    void OnDisable() override {
        if (g_destroyLog) g_destroyLog->push_back(gameObject().name());
    }
    void OnTriggerEnter(engine::Collider&) override { ++heard_->contacts; }
    void OnTriggerExit(engine::Collider&) override { ++heard_->contacts; }
    void Delayed() { ++heard_->delayedCalls; }
    // Never finishes by itself: it counts one tick each time it is resumed, so the count stands
    // still only once the routine has been withdrawn.
    engine::Routine Tick() {
        for (;;) {
            ++heard_->ticks;
            co_await engine::NextFrame{};
        }
    }
    const Heard& heard() const { return *heard_; }

private:
    Heard own_;
    Heard* heard_;
};

TEST(SceneDestroy, TheSubtreeIsDisabledInOrderForgottenAndFreedAtOnce) {
    std::vector<std::string> log;
    g_destroyLog = &log;
    // Declared outside the scene, since the probes that write here are freed by the destroy and
    // their counts are read afterwards.
    Heard cellHeard, crewHeard;
    engine::GameObject* raft = nullptr;
    engine::GameObject* cell = nullptr;
    Probe* kept = nullptr;
    Probe* wall = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        raft = &s.CreateObject("raft");
        cell = &s.CreateObject("cell", raft);
        cell->AddComponent<Probe>(&cellHeard);
        cell->AddComponent<engine::Rigidbody>().SetKinematic(true);
        // The cell and the wall both sit at the origin, so the trigger overlaps the wall's
        // collider from the start and each side hears one enter.
        cell->AddComponent<engine::BoxCollider>().SetTrigger(true);
        s.CreateObject("crew", cell).AddComponent<Probe>(&crewHeard);
        engine::GameObject& off = s.CreateObject("stored", cell);
        off.AddComponent<Probe>();
        // Never enabled, so it has no OnDisable to hear. It is still freed with the cell, which is
        // why the object count falls by 3: cell, crew and stored.
        off.SetActive(false);
        // A sibling outside the destroyed subtree. It shows that the destroy leaves the rest of
        // the raft running.
        kept = &s.CreateObject("sail", raft).AddComponent<Probe>();
        engine::GameObject& w = s.CreateObject("wall");
        wall = &w.AddComponent<Probe>();
        w.AddComponent<engine::BoxCollider>();
    });
    f.Frames(3);
    ASSERT_EQ(wall->heard().contacts, 1) << "the cell sits in the wall";
    ASSERT_EQ(cellHeard.contacts, 1);
    ASSERT_GT(crewHeard.ticks, 0);
    ASSERT_GT(crewHeard.updates, 0);
    const std::size_t objects = f.scene().objectCount();

    f.scene().Destroy(*cell);
    EXPECT_EQ(log, (std::vector<std::string>{"cell", "crew"})) << "running components only, parent first";
    EXPECT_EQ(raft->childCount(), 1);
    // The remaining child moves up to index 0.
    EXPECT_EQ(&raft->GetChild(0), &kept->gameObject());
    EXPECT_EQ(f.scene().objectCount(), objects - 3);
    EXPECT_EQ(f.scene().Find("raft/cell"), nullptr);

    // Copies, because the probes were given the addresses of the originals and any callback still
    // arriving would change those.
    const Heard cellBefore = cellHeard, crewBefore = crewHeard;
    const int keptUpdates = kept->heard().updates;
    f.Frames(60);  // past the delayed calls
    // An exit would count as well and make this 2.
    EXPECT_EQ(wall->heard().contacts, 1) << "a destroyed collider touches nothing, not even an exit";
    for (const auto& [name, before, after] :
         {std::tuple{"cell", cellBefore, cellHeard}, std::tuple{"crew", crewBefore, crewHeard}}) {
        EXPECT_EQ(after.updates, before.updates) << name;
        EXPECT_EQ(after.ticks, before.ticks) << name << ": its routine is withdrawn";
        EXPECT_EQ(after.delayedCalls, 0) << name << ": its delayed call is withdrawn";
        EXPECT_EQ(after.contacts, before.contacts) << name;
    }
    // One update in each of the 60 frames, so removing the cell's components made the frame
    // neither skip nor repeat the sail's.
    EXPECT_EQ(kept->heard().updates, keptUpdates + 60);
    EXPECT_EQ(kept->heard().delayedCalls, 1);
    g_destroyLog = nullptr;
}

/// Destroys a named root while the scene wakes, as a set-up pass does.
class Remover final : public engine::Behaviour<Remover> {
public:
    // Runs while the scene is waking its roots. Removing another root at this point is allowed,
    // unlike removing the object whose own callback is running.
    void OnEnable() override {
        if (engine::GameObject* o = gameObject().scene().Find(target)) gameObject().scene().Destroy(*o);
    }
    std::string target;
};

TEST(SceneDestroy, ARootDestroyedWhileTheSceneWakesIsPassedOver) {
    // "early" has already woken when the remover runs and "late" has not, so the root list shrinks
    // once before and once after the current position.
    for (const char* target : {"early", "late"}) {
        std::vector<std::string> log;
        g_destroyLog = &log;
        Probe* other = nullptr;
        fixtures::SceneFixture f([&](engine::Scene& s) {
            s.CreateObject("early").AddComponent<Probe>();
            s.CreateObject("remover").AddComponent<Remover>().target = target;
            s.CreateObject("late").AddComponent<Probe>();
            // The root that is not the target. It must wake and update normally, which the count
            // of 2 after two frames confirms.
            other = s.Find(std::string(target) == "early" ? "late" : "early")->GetComponent<Probe>();
        });
        f.Frames(2);
        EXPECT_EQ(f.scene().Find(target), nullptr) << target;
        // The remover and the other root are left.
        EXPECT_EQ(f.scene().roots().size(), 2u) << target;
        EXPECT_EQ(log, std::string(target) == "early" ? std::vector<std::string>{"early"}
                                                      : std::vector<std::string>{})
            << "only an awake root hears OnDisable";
        EXPECT_EQ(other->heard().updates, 2) << target;
        g_destroyLog = nullptr;
    }
}

/// Destroys the object at `target` from the callback named `when`.
class Destroyer final : public engine::Behaviour<Destroyer> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable t{engine::Op<&Destroyer::Hit>("Hit")};
        return t;
    }
    void Awake() override { At("Awake"); }
    void OnEnable() override { At("OnEnable"); }
    void Start() override {
        At("Start");
        // Even with a delay of 0 the call does not run inside Start. It comes later, from the
        // frame's handling of delayed calls, which gives a refusal of its own.
        if (when == "Delayed") Invoke("Hit", 0.0f);
    }
    void Update() override { At("Update"); }
    void LateUpdate() override { At("LateUpdate"); }
    void OnDisable() override { At("OnDisable"); }
    void Hit() {
        // Does nothing if the target is already gone. After a refusal the target is still there,
        // so callbacks that repeat, such as Update, ask again.
        if (engine::GameObject* o = gameObject().scene().Find(target)) gameObject().scene().Destroy(*o);
    }
    std::string when, target;

private:
    // Every callback reports here, and only the one named in the test case acts.
    void At(std::string_view callback) {
        if (when == callback) Hit();
    }
};

struct DestroyCase {
    const char* when;
    const char* target;  // "raft" holds the destroyer's object "raft/cell"; "wall" stands apart
    const char* says;    // in the refusal
};

class DestroyRefused : public testing::TestWithParam<DestroyCase> {};

// A destroy in the middle of a frame would pull components out of the lists the frame walks by
// index, and one under a component's own callback would free the component while it runs.
TEST_P(DestroyRefused, DuringAFrameOrUnderTheObjectsOwnCallbacks) {
    const DestroyCase& c = GetParam();
    // Declared outside the lambda so that a release build can inspect the scene after the run.
    std::unique_ptr<fixtures::SceneFixture> f;
    engine::GameObject* raft = nullptr;
    // In a debug build the death test runs this in a child process, so here the fixture and the
    // raft pointer stay null. In a release build it runs in this process and leaves both set for
    // the checks below.
    auto run = [&] {
        f = std::make_unique<fixtures::SceneFixture>([&](engine::Scene& s) {
            raft = &s.CreateObject("raft");
            Destroyer& d = s.CreateObject("cell", raft).AddComponent<Destroyer>();
            d.when = c.when;
            d.target = c.target;
            s.CreateObject("wall").AddComponent<Probe>();
        });
        // Awake and OnEnable already strike while the fixture is being built; the other cases
        // except OnDisable strike within these frames.
        f->Frames(2);
        // Nothing else would switch the cell off. Deactivating the raft reaches the cell's
        // OnDisable, which then asks to destroy the raft in the middle of its own deactivation.
        if (std::string_view(c.when) == "OnDisable") raft->SetActive(false);
        f->Frames(2);
    };
    // Debug builds match this text against what the dying process prints; release builds look for
    // it in the log.
    EXPECT_DEBUG_DEATH(run(), c.says);
#ifdef NDEBUG
    // A release build refuses, says why, and plays on with the object in place.
    ASSERT_NE(f->scene().Find(c.target), nullptr);
    EXPECT_TRUE(f->runtime().services().log().Contains(c.says));
    // Undoes the deactivation of the OnDisable case, so the scene plays on with all its objects
    // active.
    if (raft) raft->SetActive(true);
    f->Frames(2);
    // The raft, the cell and the wall: no refused destroy removed anything, even in part.
    EXPECT_EQ(f->scene().objectCount(), 3u);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, DestroyRefused,
    testing::Values(DestroyCase{"Update", "raft", "called from Update during a frame"},
                    DestroyCase{"Update", "wall", "called from Update during a frame"},
                    DestroyCase{"Start", "wall", "called from Start during a frame"},
                    DestroyCase{"LateUpdate", "raft/cell", "called from LateUpdate during a frame"},
                    DestroyCase{"Delayed", "wall", "called from a delayed call or routine during a frame"},
                    DestroyCase{"Awake", "raft/cell", "\"cell\" is being activated or deactivated"},
                    DestroyCase{"OnEnable", "raft", "\"raft\" is being activated or deactivated"},
                    DestroyCase{"OnDisable", "raft", "\"raft\" is being activated or deactivated"}),
    [](const testing::TestParamInfo<DestroyCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so
        // "raft/cell" cannot be used as it stands. Own or Other also keeps the two Update cases
        // apart.
        return std::string(info.param.when) + "_" +
               (std::string_view(info.param.target) == "wall" ? "Other" : "Own");
    });

}  // namespace
