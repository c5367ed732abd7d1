#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

/// The rectangle of a UI element, placed within its parent element's rectangle.
///
/// The anchors (0..1 of the parent's size) mark a box in the parent; the element's size is that
/// box's size plus `sizeDelta`, and its pivot (0..1 of its own size) sits at `anchoredPosition`
/// from the point of the anchor box at the pivot's fractions. The parent element is the nearest
/// ancestor with a RectTransform; an element without one is placed against a zero-size parent at
/// the origin, so a root is `sizeDelta` large with its pivot at `anchoredPosition`. Canvas units
/// are those of the root (the scene sets the root to the screen's reference size). The object's
/// Transform rotation and scale are for drawing only and do not change the rectangle.
class RectTransform : public Behaviour<RectTransform> {
public:
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 max() const { return min + size; }
        glm::vec2 center() const { return min + size * 0.5f; }
        bool Contains(const glm::vec2& p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };

    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const glm::vec2& p) { anchoredPosition_ = p; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& s) { sizeDelta_ = s; }
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetAnchorMin(const glm::vec2& a) { anchorMin_ = a; }
    void SetAnchorMax(const glm::vec2& a) { anchorMax_ = a; }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& p) { pivot_ = p; }

    /// The nearest ancestor's RectTransform, or null for a root element.
    RectTransform* parentRect() const;
    /// Its rectangle in its own space, the pivot at the origin.
    Rect rect() const;
    /// Its rectangle in canvas units, from the root's origin.
    Rect canvasRect() const;
    /// Where its pivot lies in canvas units.
    glm::vec2 canvasPosition() const;
    /// Moves it (through anchoredPosition) so that its pivot lies at `p` in canvas units.
    void SetCanvasPosition(const glm::vec2& p);

private:
    /// The anchor box in canvas units, from the parent's canvas rectangle.
    Rect AnchorBox() const;

    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
