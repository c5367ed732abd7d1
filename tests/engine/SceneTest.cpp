#include <gtest/gtest.h>

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

/// Holds references to other objects, one inside its own subtree and one outside.
class Linker final : public engine::Behaviour<Linker> {
public:
    void Awake() override { ++awakes; }
    void OnCloned(const engine::CloneMap& map) override {
        inside = map.Remap(inside);
        outside = map.Remap(outside);
        peer = map.Remap(peer);
    }
    engine::GameObject* inside = nullptr;
    engine::GameObject* outside = nullptr;
    Linker* peer = nullptr;
    int value = 0;
    int awakes = 0;
};

/// Marks its own object to survive scene loads while it wakes, as a manager kept across loads does.
class SelfKeeper final : public engine::Behaviour<SelfKeeper> {
public:
    void Awake() override { runtime().DontDestroyOnLoad(gameObject()); }
};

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
        l.inside = &fence;
        l.outside = world;
        l.value = 7;
        auto& fl = fence.AddComponent<Linker>();
        l.peer = &fl;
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
    f.runtime().DontDestroyOnLoad(*keeper);
    int builds = 0;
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
    EXPECT_EQ(f.runtime().persistentScene().Find("keeper"), keeper);
    EXPECT_EQ(keeper->childCount(), 1);
    EXPECT_EQ(keeperLinker->awakes, 1) << "a survivor does not wake again";
    EXPECT_TRUE(keeperLinker->isActiveAndEnabled());
    f.runtime().LoadScene("Test");
    f.Frames(1);
    EXPECT_EQ(f.runtime().persistentScene().roots().size(), 1u);
}

TEST(Scene, UnknownSceneIsLoggedAndNothingChanges) {
    fixtures::SceneFixture f([](engine::Scene& s) { s.CreateObject("a"); });
    f.runtime().LoadScene("Nowhere");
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
        d.SetActive(false);
    });
    EXPECT_NE(f.scene().Find("A/B/C"), nullptr);
    EXPECT_EQ(f.scene().Find("A/X"), nullptr);
    std::vector<Linker*> active, all;
    f.scene().FindObjectsOfType(active);
    f.scene().FindObjectsOfType(all, true);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace
