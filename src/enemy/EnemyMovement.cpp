/*
 * Keeps an enemy raft under way by re-deciding its destination at a fixed interval. Enabling the
 * raft fetches its agent and starts one check routine, and each check reads three mode flags:
 * chase and flight first, then the trip to the furthest point, with patrol when none is set. Each
 * destination setter ends in Steer, which hands speed, stopping distance and target to the agent
 * together. Trigger contacts can replace the destination between two checks. A fight stops both
 * agent and routine through StopMoving, and ContinueMoving starts them again.
 */
#include "enemy/EnemyMovement.h"

#include <glm/geometric.hpp>

#include "core/IPlayable.h"
#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "engine/NavMeshAgent.h"
#include "engine/Runtime.h"
#include "player/Player.h"
#include "progress/NavigationManager.h"

const engine::OperationTable& EnemyMovement::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&EnemyMovement::CheckMovementRoutine>("CheckMovementRoutine")};
    return table;
}

void EnemyMovement::OnCloned(const engine::CloneMap& map) {
    player = map.Remap(player);
    m_enemy = map.Remap(m_enemy);
    m_navMeshAgent = map.Remap(m_navMeshAgent);
    currentNavigationManager = map.Remap(currentNavigationManager);
}

// Flee points are named in the scene; room for a long name, so that taking one allocates nothing.
// At the scene's build, since a pooled raft wakes in play.
void EnemyMovement::OnSceneBuilt() {
    currentRunAwayPosition.reserve(64);
}

void EnemyMovement::Awake() {
    // Reserving again changes nothing when the room is already there, so this may run before or
    // after OnSceneBuilt.
    currentRunAwayPosition.reserve(64);
}

void EnemyMovement::OnEnable() {
    TakeAgent();
    // The routine waits by this copy, so a change to checkMovementFrequency counts only from the
    // next OnEnable or Start.
    frequency = checkMovementFrequency;
    EnsureChecking();
}

void EnemyMovement::Start() {
    TakeAgent();
    frequency = checkMovementFrequency;
    EnsureChecking();
}

void EnemyMovement::TakeAgent() {
    m_navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (m_navMeshAgent) m_navMeshAgent->SetUpdateRotation(false);
}

void EnemyMovement::EnsureChecking() {
    // OnEnable, Start and ContinueMoving all come through here, so the guard keeps a single
    // routine running. A second one would double the checks and make delayCounter grow twice as
    // fast.
    if (!gameObject().activeInHierarchy() || IsRunning(check_)) return;
    check_ = StartCoroutine(CheckMovementRoutine());
}

// ---------------------------------------------------------------------------------------------
// Holding still for a fight

void EnemyMovement::StopMoving() {
    if (m_navMeshAgent) {
        // The mode flags are left as they are, so a raft that was chasing when the fight began is
        // still marked as chasing when it moves again.
        m_navMeshAgent->SetStopped(true);
        m_navMeshAgent->SetUpdatePosition(false);
    }
    // With the routine stopped, delayCounter stands still for the length of the fight.
    if (IsRunning(check_)) StopCoroutine(check_);
}

void EnemyMovement::ContinueMoving() {
    if (m_navMeshAgent) {
        m_navMeshAgent->SetStopped(false);
        m_navMeshAgent->SetUpdatePosition(true);
    }
    // The patrol point is set before the checks resume, so a chase or flight still flagged can
    // replace it at the next check.
    SetNewDestination();
    EnsureChecking();
}

// ---------------------------------------------------------------------------------------------
// Destinations

void EnemyMovement::Steer(float speed, float stopping, const glm::vec3& destination) {
    // Reached compares against this copy, so it has to change together with the agent's own
    // stopping distance.
    stoppingDistance = stopping;
    if (!m_navMeshAgent) return;
    m_navMeshAgent->SetSpeed(speed);
    m_navMeshAgent->SetStoppingDistance(stopping);
    m_navMeshAgent->SetDestination(destination);
}

void EnemyMovement::SetNewDestination() {
    // Without an area or a point the agent keeps its present destination. Steer still runs, which
    // brings the speed back to 6 after a wait at 0 or a trip at 16.
    engine::Transform* point = currentNavigationManager ? currentNavigationManager->GetPoint() : nullptr;
    Steer(kPatrolSpeed, kDestinationStoppingDistance,
          point ? point->position()
                : (m_navMeshAgent ? m_navMeshAgent->destination() : transform().position()));
}

void EnemyMovement::SetNewPlayerDestination() {
    if (!player) return;
    // This is a snapshot of a moving target; the chase stays on course because each check that
    // continues it calls this again.
    Steer(kPatrolSpeed, kDestinationStoppingDistance, player->transform().position());
}

void EnemyMovement::SetNewRunAwayDestination() {
    if (!player || !currentNavigationManager) return;
    // The name of the last flee point goes in so that the choice can avoid it. If no flee point is
    // found a patrol point serves, and if there is none either, the old destination stands.
    engine::Transform* point =
        currentNavigationManager->GetPointToRunAway(transform(), player->transform(), currentRunAwayPosition);
    if (!point) point = currentNavigationManager->GetPoint();
    if (!point) return;
    // A patrol point used as a substitute is remembered here too.
    currentRunAwayPosition.assign(point->gameObject().name());
    Steer(kPatrolSpeed, kDestinationStoppingDistance, point->position());
}

// Far enough from the player already, the raft stays where it is.
void EnemyMovement::SetNewFurthestPoint() {
    if (!player) return;
    // Set even when the raft stays put. CheckMovement looks at chase and flight before this flag,
    // so it takes effect only once those two are clear.
    isGoingToFurthestPoint = true;
    glm::vec3 destination = transform().position();
    // With the player 40 away the raft heads for the area's furthest point; with the player 60
    // away its own position becomes the destination, which the next check sees as reached.
    if (DistanceToPlayer() <= kChaseDistance && currentNavigationManager)
        if (engine::Transform* point = currentNavigationManager->GetFurthestPoint(player->transform()))
            destination = point->position();
    Steer(kFurthestPointSpeed, kDestinationStoppingDistance, destination);
}

void EnemyMovement::SetNewTargetDestination(const glm::vec3& position) {
    // Taking the raft's own height keeps a height difference out of the arrival distance, which
    // matters with a stopping distance of only 1.
    Steer(kPatrolSpeed, kTargetStoppingDistance, {position.x, transform().position().y, position.z});
}

void EnemyMovement::FindNewDestinationConsideringPlayer() {
    // Needs both player and m_enemy; CheckMovement tests them before calling.
    if (m_enemy->AmIGoingToWin(*player)) {
        followingPlayer = true;
        runningAway = false;
        return;
    }
    // A flight already under way keeps its point. Picking a new one at each check would have the
    // raft change course before arriving anywhere.
    if (!runningAway) SetNewRunAwayDestination();
    followingPlayer = false;
    runningAway = true;
}

// ---------------------------------------------------------------------------------------------
// The checks

bool EnemyMovement::PlayerIsFree() const {
    return player->gameObject().activeInHierarchy() && !player->isInCombat;
}

float EnemyMovement::DistanceToPlayer() const {
    return glm::distance(transform().position(), player->transform().position());
}

float EnemyMovement::DistanceToDestination() const {
    // Without an agent the distance is 0, so Reached reports arrival and no re-balancing distance
    // is ever exceeded.
    if (!m_navMeshAgent) return 0.0f;
    return glm::distance(transform().position(), m_navMeshAgent->destination());
}

// The agent counts itself arrived a little beyond its stopping distance, and at the end of a path that
// cannot reach all the way; either way it will go no nearer, so that is arrival too.
bool EnemyMovement::Reached() const {
    if (DistanceToDestination() < stoppingDistance) return true;
    return m_navMeshAgent && m_navMeshAgent->hasPath() && m_navMeshAgent->arrived();
}

engine::Routine EnemyMovement::CheckMovementRoutine() {
    for (;;) {
        CheckMovement();
        co_await engine::WaitForSeconds(frequency);
    }
}

void EnemyMovement::CheckMovement() {
    if (player && m_enemy && m_navMeshAgent) {
        if (followingPlayer || runningAway) {
            // The odds are weighed again at each check, so a chase can turn into a flight, or the
            // reverse, when either raft's strength changes.
            FindNewDestinationConsideringPlayer();
            if (followingPlayer) {
                if (!PlayerIsFree()) {
                    followingPlayer = runningAway = false;
                    SetNewFurthestPoint();
                    m_navMeshAgent->SetSpeed(kFurthestPointSpeed);
                } else if (DistanceToPlayer() > kChaseDistance) {
                    // A chase starts below 30 and ends beyond 50. At a distance of 40 a chasing
                    // raft goes on while a patrolling one takes no notice, which keeps it from
                    // switching back and forth at a single limit.
                    followingPlayer = runningAway = false;
                    SetNewDestination();
                } else {
                    SetNewPlayerDestination();
                }
            } else if (!player->gameObject().activeInHierarchy()) {
                // Only a player that is off the water ends the flight here; one that is fighting
                // is still fled from.
                followingPlayer = runningAway = false;
                SetNewFurthestPoint();
            } else if (DistanceToPlayer() > kFleeDistance) {
                followingPlayer = runningAway = false;
                SetNewDestination();
            } else if (Reached()) {
                SetNewRunAwayDestination();
            }
        } else if (isGoingToFurthestPoint) {
            if (Reached() || DistanceToPlayer() > kFurthestPointDistance) {
                if (!PlayerIsFree()) {
                    // Speed 0 holds the raft in place while the flag stays set, so later checks
                    // come back here until the player is free. The next Steer call restores the
                    // speed.
                    m_navMeshAgent->SetSpeed(0.0f);
                } else {
                    isGoingToFurthestPoint = false;
                    SetNewDestination();
                }
            }
        } else if (!PlayerIsFree()) {
            SetNewFurthestPoint();
        } else {
            if (DistanceToPlayer() < kNoticeDistance) {
                FindNewDestinationConsideringPlayer();
                if (followingPlayer)
                    SetNewPlayerDestination();
                else if (runningAway)
                    SetNewRunAwayDestination();
            }
            // After a pickup the stopping distance is still 1, so arrival is judged more tightly
            // until this call sets it back to 5.
            if (Reached()) SetNewDestination();
        }
        // Adding 0.01 a hundred times in single precision ends just below 1, so 101 earlier checks
        // are needed. At 5 seconds between checks that is about 505 seconds, not counting time
        // spent in fights.
        if (DistanceToDestination() > kRebalanceDistance && !m_enemy->isInCombat && delayCounter >= 1.0f)
            m_enemy->ChangeStrength(player->Damage(), player->Health(),
                                    player->gameObject().GetComponent<IPlayable>());
    }
    // Counted outside the condition, so checks made without a player or an agent also bring
    // re-balancing nearer.
    delayCounter += kDelayStep;
}

// ---------------------------------------------------------------------------------------------
// Contacts

void EnemyMovement::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!strings || !m_enemy) return;
    engine::GameObject& touched = other.gameObject();
    // A piece or unit one of the raft's cells has just taken off the water is no target any more.
    if (!touched.activeInHierarchy()) return;
    const std::string& tag = touched.tag();
    // A raft on its way to the furthest point counts as roaming here, so a pickup can divert it as
    // well.
    const bool roaming = !followingPlayer && !runningAway;
    if (tag == strings->floatingRaftPartTag) {
        // A raft with all its cells switched on has no place for another piece and ignores it.
        if (roaming && !m_enemy->AreAllRaftsActive()) SetNewTargetDestination(touched.transform().position());
    } else if (tag == strings->floatingUnitTag) {
        if (roaming && m_enemy->capacity < m_enemy->availableCapacity)
            SetNewTargetDestination(touched.transform().position());
    } else if (tag == kMovementPointTag) {
        // Crossing into another patrol area turns the raft back; the boss roams where it likes.
        if (!currentNavigationManager || m_enemy->isBoss) return;
        // Areas are told apart by object name, so a boundary marker has to carry the same name as
        // its area's manager object.
        if (touched.name() == currentNavigationManager->gameObject().name()) return;
        // A chase still flagged would take precedence at the next check and pull the raft away
        // from the furthest point.
        followingPlayer = false;
        SetNewFurthestPoint();
    }
}
