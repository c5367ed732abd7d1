#include "scenes/ShoreGuard.h"

#include <glm/geometric.hpp>

#include "engine/CloneMap.h"
#include "engine/NavMeshSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

namespace scenes {

void ShoreGuard::OnCloned(const engine::CloneMap& map) {
    body = map.Remap(body);
}

void ShoreGuard::FixedUpdate() {
    if (!body || body->isKinematic()) return;
    const engine::NavMeshSystem& nav = runtime().navigation();
    if (!nav.hasMesh()) return;
    glm::vec3 v = body->velocity();
    v.y = 0.0f;
    const float speed = glm::length(v);
    if (speed <= 0.0f) return;
    const glm::vec3 from = transform().position();
    // Off the water already (set down there): let it sail back rather than hold it on land.
    if (!nav.IsOnMesh(from)) return;
    // Two tries: the first slides along the shore that is hit, the second stops at a corner.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const float length = glm::length(v);
        if (length <= 1e-6f) break;
        const glm::vec3 reach = v / length * (length * time().fixedDeltaTime() + lookAhead);
        engine::NavMeshHit hit;
        if (!nav.Raycast(from, from + reach, &hit)) {
            body->SetVelocity({v.x, body->velocity().y, v.z});
            return;
        }
        const float into = glm::dot(v, hit.normal);
        if (into < 0.0f && glm::dot(hit.normal, hit.normal) > 0.0f)
            v -= into * hit.normal;
        else
            break;
    }
    body->SetVelocity({0.0f, body->velocity().y, 0.0f});
}

}  // namespace scenes
