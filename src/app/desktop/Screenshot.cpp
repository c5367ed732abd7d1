/*
 * Turns a framebuffer readback into an image file. The pixel count is checked against the size
 * first, then a flipped, opaque copy is built, and the file's extension picks the encoder. The
 * caller's pixels stay untouched, and `error` is written only on failure.
 */
#include "app/desktop/Screenshot.h"

#include <algorithm>
#include <fstream>

#include <stb_image_write.h>

namespace app {

bool WriteScreenshot(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& rgba, std::string& error) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // Width and height are tested before the product, so the wrapped `rowBytes` of a negative
    // width is never used. A longer buffer is accepted and its excess ignored: 2 by 2 needs 16
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
        error = "no picture to write";
        return false;
    }
    // GL's rows run bottom-up; pictures are stored top row first.
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * rowBytes), rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    // Opaque: the alpha the framebuffer happens to hold is no part of the picture.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;

    if (file.extension() == ".ppm") {
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << width << ' ' << height << "\n255\n";
        // Steps over four bytes but writes three, which drops alpha.
        for (std::size_t i = 0; i < flipped.size(); i += 4)
            out.write(reinterpret_cast<const char*>(&flipped[i]), 3);
        // Flushing pushes buffered bytes out, so a failed open or write shows up in this one test.
        if (!out.flush()) {
            error = "cannot write " + file.string();
            return false;
        }
        return true;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(),
                        static_cast<int>(rowBytes))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
