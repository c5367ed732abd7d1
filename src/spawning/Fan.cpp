#include "spawning/Fan.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"

// Navigation agents come with the engine's navigation; until its header is in the tree an enemy
// fan reads its raft as standing still.
#if __has_include("engine/NavMeshAgent.h")
#include "engine/NavMeshAgent.h"
#define SKIFF_FAN_READS_AGENT 1
#else
#define SKIFF_FAN_READS_AGENT 0
#endif

namespace {

glm::vec3 AgentVelocity([[maybe_unused]] const engine::NavMeshAgent* agent) {
#if SKIFF_FAN_READS_AGENT
    if (agent) return agent->velocity();
#endif
    return glm::vec3(0.0f);
}

}  // namespace

const engine::OperationTable& Fan::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Fan::Rotate>("Rotate"),
    };
    return table;
}

void Fan::Start() {
    StartCoroutine("Rotate");
}

void Fan::OnCloned(const engine::CloneMap& map) {
    lookAtTarget = map.Remap(lookAtTarget);
    engine = map.Remap(engine);
    joyStick = map.Remap(joyStick);
#if SKIFF_FAN_READS_AGENT
    agent = map.Remap(agent);
#endif
}

engine::Routine Fan::Rotate() {
    for (;;) {
        Turn();
        co_await engine::WaitForSeconds(kTick);
    }
}

void Fan::Turn() {
    if (!lookAtTarget) return;
    glm::vec3 local = lookAtTarget->localPosition();
    if (joyStick) {
        // Stick up drives the raft toward world −x; right toward +z.
        local.x = -joyStick->Vertical();
        local.z = joyStick->Horizontal();
    } else {
        const glm::vec3 v = AgentVelocity(agent);
        local.x = -v.x;
        local.z = -v.z;
    }
    lookAtTarget->SetLocalPosition(local);
    if (engine) engine->LookAt(lookAtTarget->position(), glm::vec3(0.0f, 1.0f, 0.0f));
}
