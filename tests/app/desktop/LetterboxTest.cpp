#include "app/desktop/Letterbox.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int width, height;
    app::Letterbox expected;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsThePortraitShapeCentred) {
    const FitCase& c = GetParam();
    const app::Letterbox box = app::Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    testing::Values(FitCase{540, 960, {0, 0, 540, 960}},       // the default window: no bars
                    FitCase{1080, 1920, {0, 0, 1080, 1920}},   // a phone's screen
                    FitCase{1920, 1080, {656, 0, 608, 1080}},  // a landscape monitor: bars left and right
                    FitCase{540, 1200, {0, 120, 540, 960}},    // taller than 9:16: bars top and bottom
                    FitCase{541, 960, {0, 0, 540, 960}},       // an odd pixel goes to the bar
                    FitCase{0, 0, {0, 0, 1, 1}},               // a minimised window still gives a box
                    FitCase{1, 1000, {0, 499, 1, 2}}));

TEST(Letterbox, WindowPointsBecomeViewportPointsFromTheBottomLeftOfThePicture) {
    // 1920 x 1080 window, same drawable: the picture starts 656 pixels in.
    const app::Letterbox box = app::Letterbox::Fit(1920, 1080);
    const glm::vec2 window{1920, 1080};
    const glm::ivec2 drawable{1920, 1080};
    EXPECT_EQ(box.WindowToViewport({656, 1080}, window, drawable), glm::vec2(0, 0));
    EXPECT_EQ(box.WindowToViewport({656 + 608, 0}, window, drawable), glm::vec2(608, 1080));
    EXPECT_EQ(box.WindowToViewport({960, 540}, window, drawable), glm::vec2(304, 540));
    // A click on the left bar lies outside the picture.
    EXPECT_FALSE(box.Contains(box.WindowToViewport({100, 500}, window, drawable)));
    EXPECT_TRUE(box.Contains(box.WindowToViewport({960, 500}, window, drawable)));
}

TEST(Letterbox, HighDensityWindowsScaleWindowUnitsToPixels) {
    // A 540 x 960 window drawn with twice as many pixels each way.
    const app::Letterbox box = app::Letterbox::Fit(1080, 1920);
    EXPECT_EQ(box.WindowToViewport({270, 480}, {540, 960}, {1080, 1920}), glm::vec2(540, 960));
    EXPECT_EQ(box.WindowToViewport({0, 960}, {540, 960}, {1080, 1920}), glm::vec2(0, 0));
}

}  // namespace
