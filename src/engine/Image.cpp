#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // A bar fed 0/0 would otherwise carry NaN into drawing and into texts computed from it.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
