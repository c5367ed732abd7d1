/*
 * Checks that the Analytics component starts the social service and reports one activation on
 * creation and one more on each return from a pause, counted through the analytics records. With
 * the service unavailable it must report nothing.
 */
#include "monetization/Analytics.h"

#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"

namespace {

std::size_t Activations(engine::Runtime& runtime) {
    return runtime.services().analytics().Find("social", "app_activation").size();
}

TEST(Analytics, ReportsAnActivationWhenCreatedAndOnEachResume) {
    fixtures::SceneFixture game(
        [](engine::Scene& s) { s.CreateObject("Analytics").AddComponent<Analytics>(); });
    engine::Runtime& runtime = game.runtime();
    EXPECT_TRUE(runtime.services().social().IsInitialized());
    EXPECT_EQ(Activations(runtime), 1u);
    runtime.SetApplicationPaused(true);
    EXPECT_EQ(Activations(runtime), 1u);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(Activations(runtime), 2u);
    game.Frames(3);
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(Activations(runtime), 3u);
    // Nothing else reaches the social service.
    EXPECT_EQ(runtime.services().analytics().records().size(), 3u);
}

TEST(Analytics, ReportsNothingWhenTheSocialServiceDoesNotStart) {
    // Built by hand, because the service must be made unavailable before the scene with the
    // component is loaded, and SceneFixture loads its scene on construction.
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.services().social().SetAvailable(false);
    runtime.RegisterScene("S",
                          [](engine::Scene& s) { s.CreateObject("Analytics").AddComponent<Analytics>(); });
    runtime.LoadSceneNow("S");
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_FALSE(runtime.services().social().IsInitialized());
    EXPECT_EQ(Activations(runtime), 0u);
    // Without such a log line, the component did not even try to report to a service that had not
    // started.
    EXPECT_FALSE(runtime.services().log().Contains("before initialisation"));
}

}  // namespace
