/*
 * Moves the boat from the stick each frame; a missing joystick counts as centred.
 */
#include "scenes/DemoPilot.h"

#include <glm/glm.hpp>

#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/Time.h"

namespace scenes {

void DemoPilot::Update() {
    const glm::vec2 stick = joystick ? joystick->Direction() : glm::vec2(0.0f);
    const bool moving = glm::length(stick) > 0.05f;
    if (motion) motion->SetMute(!moving);
    if (!moving) return;
    // Not normalised, so a half push of 0.5 at speed 6 sails 3 units a second; stick up becomes
    // +z.
    const glm::vec3 way{stick.x, 0.0f, stick.y};
    transform().Translate(way * speed * time().deltaTime());
    transform().LookAt(transform().position() + way);
}

void DemoPilot::OnCloned(const engine::CloneMap& map) {
    joystick = map.Remap(joystick);
    motion = map.Remap(motion);
}

}  // namespace scenes
