/*
 * Turns the engine part by moving a look-at point and facing it, once per tick. The stick takes
 * precedence over the agent when both are set, and with neither the point goes to local x and z of
 * zero.
 */
#include "spawning/Fan.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/NavMeshAgent.h"

const engine::OperationTable& Fan::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Fan::Rotate>("Rotate"),
    };
    return table;
}

void Fan::Start() {
    StartCoroutine<&Fan::Rotate>();
}

void Fan::OnCloned(const engine::CloneMap& map) {
    lookAtTarget = map.Remap(lookAtTarget);
    engine = map.Remap(engine);
    joyStick = map.Remap(joyStick);
    agent = map.Remap(agent);
}

engine::Routine Fan::Rotate() {
    for (;;) {
        Turn();
        co_await engine::WaitForSeconds(kTick);
    }
}

void Fan::Turn() {
    if (!lookAtTarget) return;
    // Starting from the current position keeps the point's height; only x and z are replaced.
    glm::vec3 local = lookAtTarget->localPosition();
    if (joyStick) {
        // Stick up drives the raft toward world −x; right toward +z.
        local.x = -joyStick->Vertical();
        local.z = joyStick->Horizontal();
    } else {
        // A velocity of (2, 0, -3) puts the point at x = -2, z = 3.
        const glm::vec3 v = agent ? agent->velocity() : glm::vec3(0.0f);
        local.x = -v.x;
        local.z = -v.z;
    }
    lookAtTarget->SetLocalPosition(local);
    if (engine) engine->LookAt(lookAtTarget->position(), glm::vec3(0.0f, 1.0f, 0.0f));
}
