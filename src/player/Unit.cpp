/*
 * Walks a crew member between spots and suspends that walk for firing. GetNewMovementPoint chooses
 * a spot and schedules StartMoving, which raises shouldStartMoving; the endless Walk routine takes
 * a step per tick while that flag is up and lowers it on arrival, which starts the cycle again.
 * StartFiring breaks the cycle and StopFiring restarts it. The died flag, set by Die and cleared
 * on the next enable, blocks both.
 */
#include "player/Unit.h"

#include <glm/geometric.hpp>

#include "core/StringManager.h"
#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "player/Player.h"
#include "raft/RaftPart.h"

namespace {

constexpr std::string_view kVelocity = "Velocity";
constexpr std::string_view kGoToDie = "GoToDie";

// Gives null when the hierarchy ends before the requested number of levels.
engine::Transform* Ancestor(engine::Transform& start, int levels) {
    engine::Transform* t = &start;
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t;
}

}  // namespace

const engine::OperationTable& Unit::Operations() const {
    static const engine::OperationTable table{engine::Op<&Unit::StartMoving>("StartMoving"),
                                              engine::Op<&Unit::Walk>("Walk")};
    return table;
}

void Unit::OnCloned(const engine::CloneMap& map) {
    RemapCrew(map);
    character1 = map.Remap(character1);
    character2 = map.Remap(character2);
    player = map.Remap(player);
}

void Unit::Start() {
    refreshTime = refreshRate;
    // Unit, crew holder, cell, cell holder, raft.
    if (engine::Transform* raft = Ancestor(transform(), 4))
        player = raft->gameObject().GetComponent<Player>();
    startingPosition = transform().localPosition();
    // OnEnable may already have picked a spot; choosing again would replace it and schedule
    // another StartMoving.
    if (!currentMovementPoint) GetNewMovementPoint();
    EnsureWalking();
}

void Unit::OnEnable() {
    // A member that died gets a fresh spot even though its old one is still set, and clearing the
    // flag lets it fire again.
    if (!currentMovementPoint || died) GetNewMovementPoint();
    died = false;
    EnsureWalking();
    if (engine::GameObject* character = GetCharacter()) character->SetActive(true);
}

void Unit::OnDisable() {
    StopAllCoroutines();
}

void Unit::EnsureWalking() {
    // A second Walk running beside the first would double the steps per tick, so the stored id is
    // checked first.
    if (!gameObject().activeInHierarchy() || IsRunning(walk_)) return;
    walk_ = StartCoroutine(Walk());
}

void Unit::GetNewMovementPoint() {
    if (!raftParent) return;
    const int r = services().random().Range(0, 10);
    // The draw gives 0 to 9, so 5 to 9, half the cases, try a neighbour; without one the member
    // stays on its cell.
    if (r >= 5) {
        RaftPart* next = raftParent->GetNextNeighbour(previousRaftParent);
        previousRaftParent = raftParent;
        if (next) raftParent = next;
    }
    currentMovementPoint = raftParent->GetNewMovementPoint();
    movingLookAtTarget = currentMovementPoint;
    Invoke<&Unit::StartMoving>(kRestSeconds);
}

engine::Routine Unit::Walk() {
    for (;;) {
        if (shouldStartMoving) {
            if (!currentMovementPoint) GetNewMovementPoint();
            if (currentMovementPoint) {
                const glm::vec3 target = currentMovementPoint->position();
                const glm::vec3 way = target - transform().position();
                const float length = glm::length(way);
                // Dividing by a zero length would give an invalid direction when the member
                // already stands exactly on the spot.
                if (length > 0.0f) transform().Translate(way / length * kStepLength);
                if (m_animator) m_animator->SetFloat(kVelocity, 1.0f);
                if (glm::distance(transform().position(), target) <= kArrivalDistance) {
                    shouldStartMoving = false;
                    if (m_rigidbody) m_rigidbody->SetVelocity(glm::vec3(0.0f));
                    if (m_animator) m_animator->SetFloat(kVelocity, 0.0f);
                    GetNewMovementPoint();
                }
                if (movingLookAtTarget) FaceAtOwnHeight(transform(), movingLookAtTarget->position());
            }
        }
        // Waiting outside the condition makes the idle loop yield too; otherwise a resting member
        // would spin here forever.
        co_await engine::WaitForSeconds(refreshTime);
    }
}

// A crew member playing its death neither takes up arms again nor walks off: either would pull its animator
// out of the death, whose end is what takes it overboard.
void Unit::StartFiring(const engine::Transform& target) {
    if (died) return;
    StopAllCoroutines();
    // A StartMoving still pending from the rest would raise the flag during the fight, and the
    // walk would then resume without its rest.
    CancelInvoke();
    LookAtTarget(target);
    shouldStartMoving = false;
    if (m_animator) {
        if (StringManager::instance) m_animator->SetTrigger(StringManager::instance->startFiringTrigger);
        m_animator->SetFloat(kVelocity, 0.0f);
    }
}

void Unit::StopFiring() {
    if (died) return;
    ReturnToOriginalRotation();
    if (m_animator && StringManager::instance)
        m_animator->SetTrigger(StringManager::instance->stopFiringTrigger);
    GetNewMovementPoint();
    // StartFiring stopped the routine, so raising the flag alone would move nobody.
    EnsureWalking();
}

void Unit::TurnOnCharacter(int num) {
    engine::GameObject* shown = num == 1 ? character1 : character2;
    engine::GameObject* hidden = num == 1 ? character2 : character1;
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
    m_animator = shown ? shown->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void Unit::StopFiringAfterDeath() {
    if (m_animator && StringManager::instance)
        m_animator->SetTrigger(StringManager::instance->stopFiringTrigger);
}

void Unit::Die() {
    if (m_animator) m_animator->SetTrigger(kGoToDie);
    // The slot stays active until the death clip's event SpawnNewUnit switches it off.
    died = true;
}

void Unit::SetupCharacter1(engine::GameObject* character) {
    character1 = character;
    if (character) character->SetActive(false);
}

void Unit::SetupCharacter2(engine::GameObject* character) {
    character2 = character;
    if (character) character->SetActive(false);
}

engine::GameObject* Unit::GetCharacter() const {
    return m_animator ? &m_animator->gameObject() : nullptr;
}

void Unit::SetType(int type) {
    engine::GameObject* shown = type == 1 ? character1 : character2;
    if (shown) shown->SetActive(true);
}

void Unit::CreatedNewUnit(engine::GameObject& newUnit) {
    if (player) player->CreatedNewFloatingUnit(newUnit);
}

void Unit::ResetUnit() {
    // With no point set, the next OnEnable picks a new one instead of heading for the old spot.
    currentMovementPoint = nullptr;
    movingLookAtTarget = nullptr;
    shouldStartMoving = false;
    transform().SetLocalPosition(startingPosition);
    StopAllCoroutines();
    gameObject().SetActive(false);
}
