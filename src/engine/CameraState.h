#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// What a camera shows: a world pose and a vertical field of view in degrees.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    /// Position and field of view blended linearly, rotation along the shorter arc; t in 0..1.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
        return {from.position + (to.position - from.position) * t, glm::slerp(from.rotation, to.rotation, t),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
    }
};

}  // namespace engine
