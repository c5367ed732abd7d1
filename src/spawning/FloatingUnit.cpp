/*
 * Moves a floating unit towards a magnet in small steps and returns it to the pool when collected.
 * The magnet's trigger events start and stop the routine, while drift_ remembers the target so
 * that the unit can end the drift itself once that magnet no longer runs.
 */
#include "spawning/FloatingUnit.h"

#include <glm/geometric.hpp>

#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "spawning/Magnet.h"
#include "spawning/UnitGenerator.h"

const engine::OperationTable& FloatingUnit::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&FloatingUnit::ReturnToPool>("ReturnToPool"),
    };
    return table;
}

void FloatingUnit::OnCloned(const engine::CloneMap& map) {
    poolParent = map.Remap(poolParent);
    unitGenerator = map.Remap(unitGenerator);
}

void FloatingUnit::ReturnToPool() {
    if (!gameObject().activeSelf()) return;
    transform().SetParent(poolParent, true);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (unitGenerator) unitGenerator->AddUnitBackToPool(gameObject());
    drift_ = nullptr;
    gameObject().SetActive(false);
}

void FloatingUnit::MoveTowardsMagnet(engine::Transform& target) {
    // Without this an earlier drift would keep running beside the new one, and both would move the
    // unit.
    StopAllCoroutines();
    drift_ = StartCoroutine(Move(target)).valid() ? &target : nullptr;
}

void FloatingUnit::StopMovingTowardsMagnet(engine::Transform& /*target*/) {
    StopAllCoroutines();
    drift_ = nullptr;
}

void FloatingUnit::OnTriggerExit(engine::Collider& other) {
    // Leaving some other collider, or a magnet that a newer one has replaced, must not end the
    // current drift.
    if (!drift_ || &other.transform() != drift_) return;
    // Only a magnet that is no longer running: a running one hears the exit and stops the drift.
    const Magnet* magnet = other.GetComponent<Magnet>();
    if (magnet && !magnet->isActiveAndEnabled()) StopMovingTowardsMagnet(*drift_);
}

glm::vec3 FloatingUnit::GetDirectionVector(const engine::Transform& target) const {
    const glm::vec3 from = transform().position();
    const glm::vec3 to = target.position();
    // Height is left out: from the origin, a target at (3, 5, 4) gives length 5 and direction
    // (0.6, 0, 0.8).
    const glm::vec3 d(to.x - from.x, 0.0f, to.z - from.z);
    const float length = glm::length(d);
    // Too short to have a direction: the unit stands still.
    return length > 1e-5f ? d / length : glm::vec3(0.0f);
}

engine::Routine FloatingUnit::Move(engine::Transform& target) {
    for (;;) {
        // The direction is worked out again at each step, so the drift follows a magnet that moves
        // with its raft.
        transform().Translate(kDriftStep * GetDirectionVector(target));
        co_await engine::WaitForSeconds(kTick);
    }
}

void FloatingUnit::OnDisable() {
    // Deactivation ends the drift routine; disabling the component alone does not.
    if (!gameObject().activeInHierarchy()) drift_ = nullptr;
}
