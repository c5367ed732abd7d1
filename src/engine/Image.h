#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

/// A UI picture: a sprite by name, a tint and a fill amount for bars and rings. Shown while the
/// component is enabled on an active object.
class Image : public Behaviour<Image> {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Share of the picture drawn, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Holds the amount within 0..1; a value that is not a number empties the fill.
    void SetFillAmount(float amount);
    /// Whether a press on the picture stops there; markers drawn over the play area let presses
    /// through to what lies beneath (the joystick, the sea).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string sprite_;
    Color color_ = Color::white();
    float fillAmount_ = 1.0f;
    bool raycastTarget_ = true;
};

}  // namespace engine
