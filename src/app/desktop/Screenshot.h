#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// Writes RGBA pixels as read back from GL (rows bottom-up) into a PNG, top row first. A name
/// ending in ".ppm" gets a binary PPM instead (RGB). False with `error` set on failure.
bool WriteScreenshot(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace app
