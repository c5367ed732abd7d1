/*
 * Writes a tiny 2 x 2 picture to disk through app::WriteScreenshot, then reads the raw bytes back
 * to check the format chosen by the file's extension. The PNG is checked only by its signature,
 * while the uncompressed PPM shows the row order and the dropped alpha byte. Failures must return
 * false.
 */
#include "app/desktop/Screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 2 x 2 as GL reads it back: the bottom row first (red, green), then the top row (blue, white).
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 0, 0, 255, 0, 7, 0, 0, 255, 255, 255, 255, 255, 255};

TEST(Screenshot, WritesAPngOrAPpmTopRowFirst) {
    const std::filesystem::path dir = testing::TempDir() + "skiff-shots";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(app::WriteScreenshot(dir / "frame.png", 2, 2, kPixels, error)) << error;
    EXPECT_EQ(Read(dir / "frame.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

    ASSERT_TRUE(app::WriteScreenshot(dir / "frame.ppm", 2, 2, kPixels, error)) << error;
    const std::string ppm = Read(dir / "frame.ppm");
    const std::string header = "P6\n2 2\n255\n";
    // Four pixels of three bytes each, as PPM holds no alpha.
    ASSERT_EQ(ppm.size(), header.size() + 12);
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    // The length 12 is given because the literal starts with a NUL, which would otherwise end the
    // string.
    EXPECT_EQ(ppm.substr(header.size()), std::string("\x00\x00\xff\xff\xff\xff\xff\x00\x00\x00\xff\x00", 12));
}

TEST(Screenshot, FailsWithAReasonInsteadOfWritingGarbage) {
    std::string error;
    EXPECT_FALSE(app::WriteScreenshot("/nonexistent-dir/frame.png", 2, 2, kPixels, error));
    EXPECT_NE(error.find("/nonexistent-dir/frame.png"), std::string::npos);
    // A 4 x 4 RGBA picture needs 64 bytes and kPixels holds 16.
    EXPECT_FALSE(app::WriteScreenshot(testing::TempDir() + "short.png", 4, 4, kPixels, error));
}

}  // namespace
