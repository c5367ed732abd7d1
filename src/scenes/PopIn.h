#pragma once
#include "engine/Component.h"

namespace scenes {

/// Makes a banner or a panel's title arrive rather than just appear: each time its object is
/// shown it grows from `from` times its size past full size and settles, over `seconds` of real
/// time (panels show while the game's time may stand still).
class PopIn final : public engine::Behaviour<PopIn> {
public:
    float from = 0.4f;
    float seconds = 0.35f;

    void OnEnable() override;
    void Update() override;
    /// The size share `share` of the way (0 to 1) through: an ease out that overshoots a little.
    static float SizeAt(float share, float from);

private:
    double shownAt_ = -1.0;
};

}  // namespace scenes
