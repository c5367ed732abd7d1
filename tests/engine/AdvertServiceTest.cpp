/*
 * Drives the advert service by hand and compares the callbacks a listener hears, in order. Show
 * and Close only make a request; the listener hears the outcome during a later Advance, so the
 * tests step time after each call. One long Advance can both start and finish an advert. The last
 * tests cover real frames with the game paused, and closing an advert early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AdvertService.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

namespace {

// Writes every callback as one line, so a test compares the whole sequence.
struct Recorder final : engine::AdvertListener {
    std::vector<std::string> heard;
    // Runs after the line is recorded, so a test can change registrations in the middle of a
    // delivery. It may stay empty, as calling an empty std::function would throw.
    std::function<void()> onFinished;
    void OnAdvertReady(std::string_view p) override { heard.push_back("ready " + std::string(p)); }
    void OnAdvertError(std::string_view m) override { heard.push_back("error " + std::string(m)); }
    void OnAdvertStarted(std::string_view p) override { heard.push_back("started " + std::string(p)); }
    void OnAdvertFinished(std::string_view p, engine::AdvertResult r) override {
        heard.push_back("finished " + std::string(p) + " " + std::string(engine::AdvertResultName(r)));
        if (onFinished) onFinished();
    }
};

constexpr engine::Ticks kSecond = engine::kTicksPerSecond;

// Member order matters. The service is built from log and settings, and the registration from
// service and recorder; destruction runs in reverse, so the registration ends while both still
// exist.
struct AdvertServiceTest : testing::Test {
    engine::Log log;
    engine::Settings settings;
    engine::AdvertService service{log, settings};
    Recorder recorder;
    engine::AdvertService::Registration registration = service.AddListener(recorder);
};

TEST_F(AdvertServiceTest, AShownAdvertStartsNextFrameAndEndsAfterItsLength) {
    service.Initialize("7263940", false);
    service.Show("Rewarded_Continue_Android");
    EXPECT_TRUE(recorder.heard.empty()) << "nothing is heard inside the caller's own call";
    EXPECT_TRUE(service.isShowing());
    service.Advance(kSecond / 60);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"started Rewarded_Continue_Android"});
    // 4 seconds and one frame have passed, still short of 5; the next whole second goes past the
    // end.
    service.Advance(4 * kSecond);
    EXPECT_EQ(recorder.heard.size(), 1u) << "5 seconds long by default";
    service.Advance(kSecond);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started Rewarded_Continue_Android",
                                                        "finished Rewarded_Continue_Android finished"}));
    EXPECT_FALSE(service.isShowing());
    // The finished advert and the next ready notice come in separate steps, so one more Advance is
    // needed to hear it.
    service.Advance(kSecond / 60);
    EXPECT_EQ(recorder.heard.back(), "ready Rewarded_Continue_Android") << "the next one loads";
    EXPECT_EQ(service.shown(), std::vector<std::string>{"Rewarded_Continue_Android"});
}

TEST_F(AdvertServiceTest, RefusesWhatItCannotShow) {
    service.Show("Rewarded_Chest_Android");
    service.Advance(kSecond / 60);
    // A refused Show still ends with a finished callback, marked failed, so a caller waiting for
    // the end is not left hanging. The refusal of "b" below brings an error alone, because "a" is
    // still to finish.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"error the advert service is not initialised",
                                                        "finished Rewarded_Chest_Android failed"}));
    EXPECT_TRUE(service.shown().empty());

    recorder.heard.clear();
    service.Initialize("7263940", false);
    service.Show("a");
    service.Show("b");  // while "a" shows
    service.Advance(10 * kSecond);
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[0], "started a");
    // rfind from position 0 tests only the start of the message, so the text after it may change
    // freely.
    EXPECT_EQ(recorder.heard[1].rfind("error an advert is already showing", 0), 0u) << recorder.heard[1];
    EXPECT_EQ(recorder.heard[2], "finished a finished");
    EXPECT_EQ(service.shown(), std::vector<std::string>{"a"});
}

TEST_F(AdvertServiceTest, SettingsChooseTheLengthAndTheResult) {
    // The fixture built the service before these values were set, so they must be read after
    // construction.
    settings.SetString("adverts.seconds", "2");
    settings.SetString("adverts.result", "skipped");
    service.Initialize("7263940", false);
    service.Show("a");
    service.Advance(1);
    service.Advance(2 * kSecond);
    EXPECT_EQ(recorder.heard.back(), "finished a skipped");

    engine::Settings bad;
    bad.SetString("adverts.seconds", "soon");
    bad.SetString("adverts.result", "maybe");
    engine::AdvertService other(log, bad);
    other.Initialize("7263940", false);
    // Values that cannot be used fall back to the defaults, and the log names each setting
    // concerned.
    EXPECT_DOUBLE_EQ(other.advertSeconds(), engine::AdvertService::kDefaultAdvertSeconds);
    EXPECT_EQ(other.result(), engine::AdvertResult::Finished);
    EXPECT_TRUE(log.Contains("adverts.seconds"));
    EXPECT_TRUE(log.Contains("adverts.result"));
}

// The recorder registered first, so it hears the finished callback first and ends the second
// registration before its turn. The second listener must then miss that very callback, although it
// heard the start.
TEST_F(AdvertServiceTest, AnEndedRegistrationHearsNothingEvenWhenItEndsInACallback) {
    Recorder second;
    auto secondRegistration = service.AddListener(second);
    // The first listener's scene goes away in the middle of the finished callback.
    recorder.onFinished = [&] { secondRegistration.Reset(); };
    service.Initialize("7263940", false);
    service.Show("a");
    service.Advance(10 * kSecond);
    EXPECT_EQ(recorder.heard.back(), "finished a finished");
    EXPECT_EQ(second.heard, std::vector<std::string>{"started a"});
    registration.Reset();
    service.Show("b");
    service.Advance(10 * kSecond);
    EXPECT_EQ(recorder.heard.back(), "finished a finished");
}

TEST(AdvertServiceInRuntime, AdvertsRunInUnscaledTimeSoAPausedGameStillWatchesThem) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    Recorder recorder;
    auto registration = runtime.services().adverts().AddListener(recorder);
    runtime.services().adverts().Initialize("7263940", false);
    runtime.SetTimeScale(0.0f);
    runtime.services().adverts().Show("a");
    int frames = 0;
    // Stops after the started and finished lines. The limit of 1000 frames keeps a service that
    // stands still at time scale 0 from looping forever.
    while (recorder.heard.size() < 2 && frames < 1000) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(recorder.heard.back(), "finished a finished");
    // 5 seconds at 60 frames each make 300, so the frame that starts the advert counts towards its
    // length.
    EXPECT_EQ(frames, 300) << "five seconds of frames, also at time scale 0";
}

}  // namespace

TEST_F(AdvertServiceTest, TheCloseControlEndsTheShowingAdvertAsSkippedAndCountsDownInUnscaledTime) {
    service.Initialize("7263940", false);
    // Were this remembered, the advert shown next would be cut short and the countdown below would
    // fail.
    service.Close();  // nothing shows: nothing to end
    service.Show("Rewarded_Chest_Android");
    EXPECT_EQ(service.showingPlacement(), "Rewarded_Chest_Android");
    service.Advance(kSecond);
    // The first Advance both starts the advert and uses up one of its 5 seconds.
    EXPECT_NEAR(service.secondsLeft(), 4.0, 1e-6);
    service.Close();
    EXPECT_TRUE(service.isShowing()) << "the end is heard at the next frame, not inside the tap";
    service.Advance(kSecond / 60);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started Rewarded_Chest_Android",
                                                        "finished Rewarded_Chest_Android skipped"}));
    EXPECT_FALSE(service.isShowing());
    EXPECT_EQ(service.secondsLeft(), 0.0);
    EXPECT_TRUE(service.showingPlacement().empty());
}
