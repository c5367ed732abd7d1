// A banner or a title arrives: small at first, a little past full size, then settled at full size.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "scenes/GameScenes.h"
#include "scenes/PopIn.h"

namespace {

using scenes::PopIn;

TEST(PopIn, GrowsFromItsStartPastFullSizeAndSettles) {
    // The first argument is how far along the arrival is, with 1 as its end, and the second is the
    // starting size. A value past 1, such as 3, still gives full size.
    EXPECT_FLOAT_EQ(PopIn::SizeAt(0.0f, 0.4f), 0.4f);
    EXPECT_FLOAT_EQ(PopIn::SizeAt(1.0f, 0.4f), 1.0f);
    EXPECT_FLOAT_EQ(PopIn::SizeAt(3.0f, 0.4f), 1.0f) << "and stays";
    float largest = 0.0f;
    for (int i = 0; i <= 100; ++i) largest = std::max(largest, PopIn::SizeAt(i / 100.0f, 0.4f));
    EXPECT_GT(largest, 1.02f) << "an overshoot that shows";
    EXPECT_LT(largest, 1.2f) << "but not a jump";
}

TEST(PopIn, TheBossBannerArrivesEachTimeItIsShown) {
    scenes_test::GameScenes run;
    ASSERT_TRUE(run.PlayLevel());
    engine::GameObject& banner = run.Object("Canvas/Boss Appears/Banner Text");
    // The second round starts from a banner left at full size, so it passes only if showing it
    // again restarts the growth.
    for (int time = 0; time < 2; ++time) {
        banner.SetActive(true);
        // No frame has run since SetActive, so the small size must already be set by the
        // activation.
        EXPECT_NEAR(banner.transform().localScale().x, 0.4f, 1e-4f) << "small as it shows";
        run.Frames(5);
        const float growing = banner.transform().localScale().x;
        EXPECT_GT(growing, 0.4f);
        run.Frames(30);
        EXPECT_FLOAT_EQ(banner.transform().localScale().x, 1.0f) << "settled at full size";
        banner.SetActive(false);
        run.Frames(1);
    }
}

}  // namespace
