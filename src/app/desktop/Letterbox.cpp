/*
 * Places the picture in a drawable and maps mouse points into it. Fit works out the box;
 * WindowToViewport takes its offsets away from a point, and Contains then needs only the box's
 * size.
 */
#include "app/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, float aspect) {
    // A zero or negative size counts as 1, which keeps the upper limit of the clamps below from
    // falling under their lower limit.
    const int w = std::max(drawableWidth, 1);
    const int h = std::max(drawableHeight, 1);
    Letterbox box;
    if (static_cast<float>(w) > static_cast<float>(h) * aspect) {
        // Wider than the picture: bars left and right.
        box.height = h;
        // For 1920 x 1080 at 9:16 this rounds 607.5 to 608, and x becomes (1920 - 608) / 2 = 656.
        box.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * aspect)), 1, w);
    } else {
        box.width = w;
        box.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / aspect)), 1, h);
    }
    box.x = (w - box.width) / 2;
    box.y = (h - box.height) / 2;
    return box;
}

glm::vec2 Letterbox::WindowToViewport(const glm::vec2& windowPoint, const glm::vec2& windowSize,
                                      const glm::ivec2& drawableSize) const {
    const glm::vec2 scale{windowSize.x > 0 ? static_cast<float>(drawableSize.x) / windowSize.x : 1.0f,
                          windowSize.y > 0 ? static_cast<float>(drawableSize.y) / windowSize.y : 1.0f};
    const glm::vec2 pixel = windowPoint * scale;
    // Window y runs down from the top; the viewport's runs up from the box's bottom edge.
    const float fromBottom = static_cast<float>(drawableSize.y) - pixel.y;
    return {pixel.x - static_cast<float>(x), fromBottom - static_cast<float>(y)};
}

bool Letterbox::Contains(const glm::vec2& p) const {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(width) &&
           p.y <= static_cast<float>(height);
}

}  // namespace app
