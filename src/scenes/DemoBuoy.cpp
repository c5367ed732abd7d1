/*
 * Runs one endless coroutine that moves a buoy a step per frame towards the current waypoint,
 * rests, and takes the next, wrapping round; waypoints must be filled before Start.
 */
#include "scenes/DemoBuoy.h"

#include <string>

#include "engine/Runtime.h"

namespace scenes {

void DemoBuoy::Start() {
    speed = services().random().Range(2.0f, 4.0f);
    StartCoroutine(Sail());
}

engine::Routine DemoBuoy::Sail() {
    for (std::size_t next = 0;; next = (next + 1) % waypoints.size()) {
        const glm::vec3 target = waypoints[next];
        for (;;) {
            glm::vec3 to = target - transform().position();
            float step = speed * time().deltaTime();
            // Stopping within one step prevents overshoot and keeps a zero-length vector away from
            // normalize.
            if (glm::length(to) <= step) break;
            transform().Translate(glm::normalize(to) * step);
            co_await engine::NextFrame{};
        }
        transform().SetPosition(target);
        runtime().events().Emit(gameObject().name() + " reached waypoint " + std::to_string(next + 1));
        co_await engine::WaitForSeconds(services().random().Range(0.2f, 1.0f));
    }
}

}  // namespace scenes
