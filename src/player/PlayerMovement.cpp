/*
 * Each physics step reads the stick into xMove and zMove and writes them, scaled by CurrentSpeed,
 * straight into the rigidbody's velocity, while isAbleToMove gates that path so StopMoving holds
 * until ContinueMoving.
 */
#include "player/PlayerMovement.h"

#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/Joystick.h"
#include "engine/Rigidbody.h"

void PlayerMovement::OnCloned(const engine::CloneMap& map) {
    joystick = map.Remap(joystick);
    m_rigidbody = map.Remap(m_rigidbody);
    moveAudio = map.Remap(moveAudio);
}

float PlayerMovement::CurrentSpeed() const {
    // Counting from fanLevel + 1 lets fans help at level 0: speed 3, factor 0.1, level 1 and 2
    // fans give 3 + 0.1 × 2 × 2 = 3.4.
    return speed + fanFactor * static_cast<float>(fanLevel + 1) * static_cast<float>(numberOfFans);
}

void PlayerMovement::FixedUpdate() {
    if (!isAbleToMove) {
        if (moveAudio) moveAudio->SetMute(true);
        return;
    }
    xMove = joystick ? -joystick->Vertical() : 0.0f;
    zMove = joystick ? joystick->Horizontal() : 0.0f;
    if (moveAudio) moveAudio->SetMute(xMove == 0.0f && zMove == 0.0f);
    const float v = CurrentSpeed();
    if (m_rigidbody) m_rigidbody->SetVelocity({xMove * v, 0.0f, zMove * v});
}

void PlayerMovement::StopMoving() {
    isAbleToMove = false;
    if (!m_rigidbody) return;
    m_rigidbody->SetVelocity(glm::vec3(0.0f));
    m_rigidbody->SetKinematic(true);
}

void PlayerMovement::ContinueMoving() {
    isAbleToMove = true;
    if (m_rigidbody) m_rigidbody->SetKinematic(false);
}
