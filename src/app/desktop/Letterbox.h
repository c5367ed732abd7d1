#pragma once
#include <glm/glm.hpp>

namespace app {

/// The portrait picture inside a window of any shape: the largest box of the game's aspect
/// (9:16) centred in the drawable area, with bars on the sides or at the top and bottom.
///
/// Box coordinates are pixels of the drawable from its bottom-left corner (GL's viewport
/// convention). Viewport points are pixels from the box's bottom-left corner, y up, which is
/// what the camera and the UI draw in.
struct Letterbox {
    static constexpr float kPortraitAspect = 9.0f / 16.0f;

    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    /// The box for a drawable of `drawableWidth` x `drawableHeight` pixels; at least 1 x 1.
    static Letterbox Fit(int drawableWidth, int drawableHeight, float aspect = kPortraitAspect);

    /// A window point (window units from the top-left, as mouse events give them) to a viewport
    /// point. `windowSize` and `drawableSize` differ on high-density screens.
    glm::vec2 WindowToViewport(const glm::vec2& windowPoint, const glm::vec2& windowSize,
                               const glm::ivec2& drawableSize) const;
    /// Whether a viewport point lies in the picture (not on a bar).
    bool Contains(const glm::vec2& viewportPoint) const;
};

}  // namespace app
