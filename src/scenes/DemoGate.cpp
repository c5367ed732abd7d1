/*
 * Turns the trigger callbacks into runtime events that name the object entering or leaving; it
 * keeps no state between them.
 */
#include "scenes/DemoGate.h"

#include "engine/Collider.h"
#include "engine/Runtime.h"

namespace scenes {

void DemoGate::OnTriggerEnter(engine::Collider& other) {
    runtime().events().Emit(other.gameObject().name() + " entered the gate");
}

void DemoGate::OnTriggerExit(engine::Collider& other) {
    runtime().events().Emit(other.gameObject().name() + " left the gate");
}

}  // namespace scenes
