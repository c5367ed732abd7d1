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
    EXPECT_EQ(StringManager::instance->barrelTag, "Barrel");
    runtime.LoadScene("B");
    runtime.Frame(1.0 / 60.0);
    ASSERT_NE(StringManager::instance, nullptr);
    EXPECT_EQ(StringManager::instance->raftPartTag, "RaftB");
}

}  // namespace
