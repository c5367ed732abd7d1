#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace scenes {

/// Sails between its waypoints at a speed drawn from the seeded random source, resting a
/// random moment at each one.
class DemoBuoy final : public engine::Behaviour<DemoBuoy> {
public:
    void Start() override;
    engine::Routine Sail();
    void SpeedUp(float factor) { speed *= factor; }

    std::vector<glm::vec3> waypoints;
    float speed = 0.0f;
};

}  // namespace scenes
