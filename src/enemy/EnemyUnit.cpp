/*
 * Walks a crew member between movement points on the raft's cells, with a rest before each leg,
 * and holds it still to fire during a fight. GetNewMovementPoint picks the target and schedules
 * StartMoving; the Walk routine takes one step per pass while shouldStartMoving is set.
 * StartFiring ends both the routine and the pending call, and StopFiring picks a point and sets
 * them going again. ResetUnit puts the member back at its start and switches it off for reuse.
 */
#include "enemy/EnemyUnit.h"

#include <glm/geometric.hpp>

#include "core/StringManager.h"
#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "raft/EnemyRaftPart.h"

namespace {

constexpr std::string_view kVelocity = "Velocity";
constexpr std::string_view kGoToDie = "GoToDie";

void Trigger(engine::Animator* animator, std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

}  // namespace

const engine::OperationTable& EnemyUnit::Operations() const {
    static const engine::OperationTable table{engine::Op<&EnemyUnit::StartMoving>("StartMoving"),
                                              engine::Op<&EnemyUnit::Walk>("Walk")};
    return table;
}

void EnemyUnit::Start() {
    refreshTime = refreshRate;
    // Kept in local space, so ResetUnit finds the same spot on the raft wherever the raft has
    // drifted.
    startingPosition = transform().localPosition();
    if (!currentMovementPoint) GetNewMovementPoint();
    EnsureWalking();
}

void EnemyUnit::OnEnable() {
    if (!currentMovementPoint || died) GetNewMovementPoint();
    died = false;
    EnsureWalking();
}

void EnemyUnit::OnDisable() {
    // Forgetting the point makes the next OnEnable choose a new one.
    currentMovementPoint = nullptr;
}

void EnemyUnit::EnsureWalking() {
    // Each pass moves a fixed step, so a second routine would double the walking speed.
    if (!gameObject().activeInHierarchy() || IsRunning(walk_)) return;
    walk_ = StartCoroutine(Walk());
}

void EnemyUnit::GetNewMovementPoint() {
    if (!raftParent) return;
    const int r = services().random().Range(0, 10);
    // A draw of 0 to 4 stays on the present cell; 5 and above tries a neighbouring one.
    if (r <= 4) {
        currentMovementPoint = raftParent->GetNewMovementPoint();
    } else {
        // The neighbour is asked for with the old previous cell, before that is overwritten.
        // Without a neighbour the member stays on its cell.
        EnemyRaftPart* next = raftParent->GetNextNeighbour(previousRaftParent);
        previousRaftParent = raftParent;
        if (next) raftParent = next;
        engine::Transform* point = raftParent->GetNewMovementPoint();
        // A point that is switched off is not taken, and the earlier target stays.
        if (point && point->gameObject().activeSelf()) currentMovementPoint = point;
    }
    movingLookAtTarget = currentMovementPoint;
    Invoke<&EnemyUnit::StartMoving>(kRestSeconds);
}

engine::Routine EnemyUnit::Walk() {
    for (;;) {
        if (shouldStartMoving) {
            if (!currentMovementPoint) GetNewMovementPoint();
            if (currentMovementPoint) {
                const glm::vec3 target = currentMovementPoint->position();
                const glm::vec3 way = target - transform().position();
                const float length = glm::length(way);
                // The step does not scale with time, so the speed is kStepLength per refreshTime.
                // The length test avoids dividing by zero when the member stands exactly on its
                // target.
                if (length > 0.0f) transform().Translate(way / length * kStepLength);
                if (glm::distance(transform().position(), target) <= kArrivalDistance) {
                    shouldStartMoving = false;
                    if (m_rigidbody) m_rigidbody->SetVelocity(glm::vec3(0.0f));
                    if (m_animator) m_animator->SetFloat(kVelocity, 0.0f);
                    GetNewMovementPoint();
                } else if (m_animator) {
                    m_animator->SetFloat(kVelocity, 1.0f);
                }
                // On arrival the look target is already the next point, so the member turns
                // towards it while resting.
                if (movingLookAtTarget) FaceAtOwnHeight(transform(), movingLookAtTarget->position());
            }
        }
        co_await engine::WaitForSeconds(refreshTime);
    }
}

void EnemyUnit::StartFiring(const engine::Transform& target) {
    if (IsRunning(walk_)) StopCoroutine(walk_);
    // A StartMoving call still pending would otherwise go off in the middle of the fight.
    CancelInvoke();
    shouldStartMoving = false;
    LookAtTarget(target);
    if (StringManager::instance) Trigger(m_animator, StringManager::instance->startFiringTrigger);
}

void EnemyUnit::StopFiring() {
    ReturnToOriginalRotation();
    if (StringManager::instance) Trigger(m_animator, StringManager::instance->stopFiringTrigger);
    GetNewMovementPoint();
    EnsureWalking();
}

void EnemyUnit::StopFiringAfterDeath() {
    // Unlike StopFiring, this picks no new point and does not resume the walk.
    if (StringManager::instance) Trigger(m_animator, StringManager::instance->stopFiringTrigger);
}

void EnemyUnit::Die() {
    Trigger(m_animator, kGoToDie);
    // The object stays active here; the flag makes the next OnEnable choose a new point before
    // clearing it.
    died = true;
}

engine::Transform* EnemyUnit::GetCharacter() const {
    return m_animator ? &m_animator->transform() : nullptr;
}

void EnemyUnit::ResetUnit() {
    currentMovementPoint = nullptr;
    movingLookAtTarget = nullptr;
    shouldStartMoving = false;
    transform().SetLocalPosition(startingPosition);
    StopAllCoroutines();
    CancelInvoke();
    // Switched off last, after the routine and the delayed calls are gone, so the next OnEnable
    // can start a new walk.
    gameObject().SetActive(false);
}

void EnemyUnit::OnCloned(const engine::CloneMap& map) {
    RemapCrew(map);
}
