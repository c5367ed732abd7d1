#include "meta/OfferButton.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/MetaScene.h"

namespace {

using fixtures::MetaScene;
using engine::DateTime;

// The offer's text and bar for the time since the window began.
struct OfferCase {
    int minutes;
    const char* text;
    float fill;
};

class OfferCountdown : public testing::TestWithParam<OfferCase> {};

TEST_P(OfferCountdown, ReadsWhatIsLeftOfTheDay) {
    const OfferCase& c = GetParam();
    const std::int64_t elapsed = c.minutes * DateTime::kTicksPerMinute;
    EXPECT_EQ(OfferButton::TimeText(elapsed), c.text);
    EXPECT_FLOAT_EQ(std::clamp(OfferButton::FillAmount(elapsed), 0.0f, 1.0f), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, OfferCountdown,
                         testing::Values(OfferCase{0, "23:59", 1.0f}, OfferCase{10, "23:49", 1430.0f / 1440.0f},
                                         OfferCase{90, "22:29", 1350.0f / 1440.0f},
                                         OfferCase{23 * 60 + 59, "0:0", 1.0f / 1440.0f},
                                         // Past the day the bar stays empty and the text starts over.
                                         OfferCase{25 * 60, "22:59", 0.0f}, OfferCase{30 * 60, "17:59", 0.0f},
                                         // A window that begins after now (a clock set back) reads as begun.
                                         OfferCase{-45, "23:59", 1.0f}));

TEST(Offer, TheMenusButtonShowsTheWindowAndRefreshesEveryMinute) {
    // Half a minute off the whole minutes, so that a refresh never falls on a minute's edge.
    MetaScene s([](SaveState& r) {
        r.firstEnteredgame = r.firstEnteredgame.AddTicks(-10 * DateTime::kTicksPerMinute - 30 * DateTime::kTicksPerSecond);
    });
    const OfferButton& offer = *s.m.offer;
    EXPECT_EQ(offer.timeText->text(), "23:49");
    EXPECT_NEAR(offer.fillImage->fillAmount(), 1429.5f / 1440.0f, 1e-5f);
    s.Seconds(59.0);
    EXPECT_EQ(offer.timeText->text(), "23:49");
    s.Seconds(1.5);
    EXPECT_EQ(offer.timeText->text(), "23:48");
}

TEST(Offer, StandsStillWhileTheGameIsHeld) {
    MetaScene s;
    s.runtime.SetTimeScale(0.0f);
    s.Seconds(120.0);
    s.clock().Advance(5 * DateTime::kTicksPerMinute);
    s.Seconds(60.0);
    EXPECT_EQ(s.m.offer->timeText->text(), "23:59") << "no refresh at time scale 0";
    s.runtime.SetTimeScale(1.0f);
    s.Seconds(61.0);
    EXPECT_NE(s.m.offer->timeText->text(), "23:59") << "the next refresh follows the wall clock";
}

}  // namespace
