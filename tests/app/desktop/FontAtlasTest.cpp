/*
 * Checks the font atlas from baking to text layout, and the UTF-8 decoder beneath it. The Font
 * tests share one atlas, baked once for the suite; if the font is missing or does not load, the
 * pointer stays null and they are skipped, not failed. Layout is judged by the box around its
 * quads, with tolerances instead of exact glyph positions. The tests of broken fonts and of
 * decoding need no installed font and run regardless.
 */
#include "app/desktop/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class Font : public testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new app::FontAtlas();
        std::string error;
        if (!std::filesystem::exists(SKIFF_FONT_FILE) || !atlas_->Load(SKIFF_FONT_FILE, error)) {
            delete atlas_;
            atlas_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies use atlas_ without a
        // null check.
        if (!atlas_) GTEST_SKIP() << "no font at " << SKIFF_FONT_FILE << " (fonts-dejavu-core)";
    }
    // Static because gtest builds a new fixture object for each test; the suite's set-up and
    // tear-down own it.
    static app::FontAtlas* atlas_;
};
app::FontAtlas* Font::atlas_ = nullptr;

// Starts inside out, so the first quad sets both corners. Around() of no quads returns it still
// inverted.
struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
};
Box Around(const std::vector<app::FontAtlas::Quad>& quads) {
    Box b;
    for (const auto& q : quads) {
        b.min = glm::min(b.min, q.min);
        b.max = glm::max(b.max, q.max);
    }
    return b;
}

TEST_F(Font, BakesTheLettersTheGameShows) {
    EXPECT_GT(atlas_->glyphCount(), 180u);
    for (char32_t c : {U'A', U'z', U'0', U'%', U'é', U'ß', U'€', U'×', U'…'})
        EXPECT_TRUE(atlas_->HasGlyph(c));
    // A distance atlas: the outline value 128 lies between an outside and an inside.
    const auto& px = atlas_->pixels();
    EXPECT_EQ(px.size(), static_cast<std::size_t>(atlas_->width()) * atlas_->height());
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](std::uint8_t v) { return v > 200; }));
    // Low values other than 0 are what a plain on-or-off bitmap would lack.
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](std::uint8_t v) { return v > 0 && v < 100; }));
}

TEST_F(Font, MeasuresWithTheSizeAndTheWidestLine) {
    EXPECT_EQ(atlas_->Measure("", 20), 0.0f);
    const float one = atlas_->Measure("Raft", 20);
    EXPECT_GT(one, 20.0f);
    EXPECT_NEAR(atlas_->Measure("Raft", 40), 2.0f * one, 1e-3f);
    EXPECT_GT(atlas_->Measure("Rafts", 20), one);
    // "Raft" is the wider of the two lines, so the result equals its width alone; the second line
    // adds nothing.
    EXPECT_NEAR(atlas_->Measure("Raft\nat", 20), one, 1e-3f);
    // Characters the atlas lacks are drawn (and measured) as '?'.
    EXPECT_NEAR(atlas_->Measure("\xE4\xB8\x96", 20), atlas_->Measure("?", 20), 1e-3f);
}

TEST_F(Font, CentresEachLineInItsRectangle) {
    std::vector<app::FontAtlas::Quad> quads;
    atlas_->Layout("Stage 1", 32, {100, 200}, {300, 80}, quads);
    ASSERT_EQ(quads.size(), 6u);  // the space has no quad
    const Box b = Around(quads);
    // The rectangle starts at (100, 200) and is 300 by 80, so its centre is 100 + 150 = 250 across
    // and 200 + 40 = 240 down.
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 250.0f, 3.0f);
    EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 240.0f, 8.0f);
    // Each quad carries the distance margin around its glyph; the ink inside is about the size.
    const float margin = app::FontAtlas::kPadding * 32.0f / app::FontAtlas::kBakePixels;
    const float ink = b.max.y - b.min.y - 2.0f * margin;
    EXPECT_GT(ink, 0.6f * 32.0f);
    EXPECT_LT(ink, 1.1f * 32.0f);
}

TEST_F(Font, WrapsAtSpacesToFitTheWidthAndKeepsLongWordsWhole) {
    std::vector<app::FontAtlas::Quad> one, wrapped;
    // A width of 0 means no wrapping, which gives the one-line width to compare with.
    atlas_->Layout("Touch a weaker raft to fight it", 20, {0, 0}, {0, 100}, one);
    atlas_->Layout("Touch a weaker raft to fight it", 20, {0, 0}, {120, 100}, wrapped);
    // Spaces have no quads, so turning some of them into line breaks must leave the count
    // unchanged.
    EXPECT_EQ(one.size(), wrapped.size());
    const Box single = Around(one), block = Around(wrapped);
    EXPECT_GT(single.max.x - single.min.x, 120.0f);
    const float margin = app::FontAtlas::kPadding * 20.0f / app::FontAtlas::kBakePixels;
    EXPECT_LE(block.max.x - block.min.x - 2.0f * margin, 120.0f);
    EXPECT_GT(block.max.y - block.min.y, 2.5f * atlas_->LineHeight(20) - 20.0f);  // three lines or more

    std::vector<app::FontAtlas::Quad> word;
    atlas_->Layout("Unbreakable", 20, {0, 0}, {30, 100}, word);
    const Box w = Around(word);
    EXPECT_EQ(word.size(), 11u);
    EXPECT_LT(w.max.y - w.min.y, 1.5f * atlas_->LineHeight(20));  // one line, wider than the box
    EXPECT_GT(w.max.x - w.min.x, 30.0f);
}

TEST(FontAtlasFile, AMissingOrBrokenFontIsReportedNotBaked) {
    app::FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.LoadFromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, error));
    EXPECT_FALSE(atlas.loaded());
    std::vector<app::FontAtlas::Quad> quads;
    // Laying out text with an atlas that never loaded must add no quads.
    atlas.Layout("text", 20, {0, 0}, {100, 20}, quads);
    EXPECT_TRUE(quads.empty());
}

TEST(Utf8, DecodesEachCharacterAndMarksBrokenBytes) {
    // The broken literals are split before "a" because a hex escape takes in every hex digit after
    // it: "\xFFa" would be read as one number.
    const std::pair<std::string, std::vector<char32_t>> cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9", {U'é'}},
        {"\xE2\x82\xAC", {U'€'}},
        {"\xF0\x9F\x92\x80", {U'\U0001F480'}},
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},  // not a lead byte
        {"\xC3"
         "a",
         {0xFFFD, U'a'}},                // a lead byte without its follower
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short at the end
    };
    for (const auto& [text, expected] : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own: NextCodepoint moves i forward, and must do so on broken
        // bytes too or this would never end. A bad sequence costs one byte at a time, so
        // "\xE2\x82" yields two marks and the 'a' after a lone \xC3 is still read.
        for (std::size_t i = 0; i < text.size();) got.push_back(app::NextCodepoint(text, i));
        EXPECT_EQ(got, expected) << text;
    }
}

}  // namespace
