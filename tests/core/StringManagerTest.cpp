/*
 * Checks that StringManager::instance follows the life of the scene that holds the component. Each
 * test registers small scenes with a Runtime, loads them in turn and reads the static pointer
 * after every switch. The pointer is shared by the whole process, so a value left from an unloaded
 * scene would dangle; it must be replaced by the next registry or become null.
 */
#include "core/StringManager.h"

#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"

namespace {

TEST(StringManagerTest, EachSceneSetsItsOwnRegistryWhenItWakes) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.RegisterScene("A", [](engine::Scene& s) {
        auto& sm = s.CreateObject("Strings").AddComponent<StringManager>();
        sm.raftPartTag = "RaftA";
    });
    runtime.RegisterScene("B", [](engine::Scene& s) {
        auto& sm = s.CreateObject("Strings").AddComponent<StringManager>();
        sm.raftPartTag = "RaftB";
    });
    ASSERT_TRUE(runtime.LoadSceneNow("A"));
    ASSERT_NE(StringManager::instance, nullptr);
    EXPECT_EQ(StringManager::instance->raftPartTag, "RaftA");
    // This tag is not set by the scene, so it shows the component's default.
    EXPECT_EQ(StringManager::instance->barrelTag, "Barrel");
    runtime.LoadScene("B");
    // A frame is run after LoadScene before the new registry is read, whereas LoadSceneNow is
    // checked straight away.
    runtime.Frame(1.0 / 60.0);
    ASSERT_NE(StringManager::instance, nullptr);
    EXPECT_EQ(StringManager::instance->raftPartTag, "RaftB");
}

TEST(StringManagerTest, TheRegistryGoesWithItsScene) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.RegisterScene("Registry", [](engine::Scene& s) {
        s.CreateObject("Strings").AddComponent<StringManager>().raftPartTag = "Raft";
    });
    runtime.RegisterScene("Bare", [](engine::Scene& s) { s.CreateObject("Nothing"); });
    ASSERT_TRUE(runtime.LoadSceneNow("Registry"));
    ASSERT_NE(StringManager::instance, nullptr);
    // A scene without a registry leaves none behind, not the unloaded one.
    ASSERT_TRUE(runtime.LoadSceneNow("Bare"));
    EXPECT_EQ(StringManager::instance, nullptr);

    // A registry whose object is destroyed while its scene runs goes too.
    ASSERT_TRUE(runtime.LoadSceneNow("Registry"));
    engine::GameObject* strings = runtime.activeScene().Find("Strings");
    ASSERT_NE(strings, nullptr);
    runtime.activeScene().Destroy(*strings);
    // No frame runs after Destroy, so the pointer must already be cleared when that call returns.
    EXPECT_EQ(StringManager::instance, nullptr);
}

}  // namespace
