/*
 * Checks how a component in the scene starts the attribution service, which token it uses and what
 * reaches the log and the journal file. Each test gets its own emptied data folder; Scene() writes
 * the settings file if asked, then builds the scene, and the service starts with the first frame.
 * The order matters because the settings must be in place before the game reads them.
 */
#include "monetization/AttributionAnalytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/AttributionEvent.h"
#include "fixtures/SceneFixture.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AttributionAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the removal below
        // clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("skiff-attribution-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A scene with the component, in a data folder whose settings file holds `settings` (none when empty).
    std::unique_ptr<fixtures::SceneFixture> Scene(const std::string& settings = {}) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the fixture is built.
        if (!settings.empty()) std::ofstream(dir_ / "settings.xml") << settings;
        engine::RuntimeOptions options;
        options.services.dataDir = dir_;
        return std::make_unique<fixtures::SceneFixture>(
            [](engine::Scene& s) { s.CreateObject("Attribution").AddComponent<AttributionAnalytics>(); },
            options);
    }

    fs::path dir_;
};

TEST_F(AttributionAnalyticsTest, StartsTheServiceBeforeTheFirstFrameWithTheGamesToken) {
    auto game = Scene();
    engine::Services& s = game->runtime().services();
    EXPECT_FALSE(s.attribution().started());  // created, not yet started
    game->Frames(1);
    ASSERT_TRUE(s.attribution().started());
    EXPECT_EQ(s.attribution().environment(), engine::AttributionEnvironment::Production);
    // Verbose: the service's own chatter reaches the game's log, the token only masked.
    EXPECT_TRUE(s.log().Contains(
        "attribution: [info] started in the production environment with app token q8dm********"));
    EXPECT_TRUE(s.log().Contains("attribution: [verbose]"));

    engine::AttributionEvent won("p3ry6g");
    won.AddCallbackParameter("level", "1");
    won.AddCallbackParameter("status", "win");
    won.AddCallbackParameter("time", "0");
    s.attribution().TrackEvent(won);
    EXPECT_TRUE(s.log().Contains("attribution: [verbose] tracking event p3ry6g with 3 callback parameters"));
    // The file is read while the game still runs, so the event must have been written out by the
    // time TrackEvent returns. Parameters keep the order in which they were added.
    const std::string events = Slurp(dir_ / "analytics.jsonl");
    EXPECT_EQ(events,
              "{\"service\":\"attribution\",\"token\":\"p3ry6g\",\"parameters\":{\"level\":\"1\",\"status\":"
              "\"win\","
              "\"time\":\"0\"}}\n");
    for (const std::string& line : s.log().lines())
        EXPECT_EQ(line.find("q8dm3zr1wpxe"), std::string::npos) << line;
}

TEST_F(AttributionAnalyticsTest, TheTokenSettingReplacesTheBuiltInToken) {
    // The line breaks and spaces around the token are trimmed: the log shows its first four
    // characters and eight asterisks.
    auto game = Scene(
        "<settings>\n  <setting name=\"attribution.appToken\">\n    zz9plural9zz\n  "
        "</setting>\n</settings>\n");
    game->Frames(1);
    engine::Services& s = game->runtime().services();
    ASSERT_TRUE(s.attribution().started());
    EXPECT_TRUE(s.log().Contains("with app token zz9p********"));
    EXPECT_FALSE(s.log().Contains("q8dm"));
}

TEST_F(AttributionAnalyticsTest, AMalformedTokenSettingLeavesTheServiceStoppedAndSaysWhere) {
    auto game = Scene("<settings><setting name=\"attribution.appToken\">not a token</setting></settings>");
    // A value with spaces inside it is refused, and the built-in token does not step in for it:
    // the service stays stopped.
    game->Frames(1);
    engine::Services& s = game->runtime().services();
    EXPECT_FALSE(s.attribution().started());
    EXPECT_TRUE(s.log().Contains("attribution.appToken setting"));
}

TEST_F(AttributionAnalyticsTest, ASecondSceneWithTheComponentDoesNotStartItAgain) {
    auto game = Scene();
    game->Frames(1);
    game->runtime().RegisterScene("Again", [](engine::Scene& s) {
        s.CreateObject("Attribution").AddComponent<AttributionAnalytics>();
    });
    game->runtime().LoadScene("Again");
    // The new component's start falls within these frames, and it finds the service already
    // running.
    game->Frames(2);
    engine::Services& s = game->runtime().services();
    EXPECT_TRUE(s.attribution().started());
    EXPECT_TRUE(s.log().Contains("already started"));
}

}  // namespace
