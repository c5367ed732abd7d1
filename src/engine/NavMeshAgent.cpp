/*
 * Keeps an agent's settings and path state, and hands requests to the navigation system, which
 * plans, moves the agent and writes results back into its fields. Enabling registers the agent;
 * disabling or destroying it removes it. Without a system, calls only record state or return
 * fallbacks.
 */
#include "engine/NavMeshAgent.h"

#include "engine/GameObject.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

// Run state is left at its defaults: a copied slot_ would make Remove drop another agent's entry.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed_(o.speed_),
      acceleration_(o.acceleration_),
      stoppingDistance_(o.stoppingDistance_),
      radius_(o.radius_),
      autoBraking_(o.autoBraking_),
      avoidance_(o.avoidance_),
      stopped_(o.stopped_),
      updatePosition_(o.updatePosition_),
      updateRotation_(o.updateRotation_) {}

NavMeshAgent::~NavMeshAgent() {
    // The system keeps a raw pointer to this agent; after OnDisable system_ is already null.
    if (system_) system_->Remove(*this);
}

void NavMeshAgent::OnEnable() {
    runtime().navigation().Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Remove(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    requested_ = target;
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    remainingExact_ = false;
    path_ = PathState::Pending;
    // The path stays Pending; Place requests it from requested_ later.
    if (!system_ || crowdIndex_ < 0) return false;
    return system_->RequestDestination(*this);
}

glm::vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (system_) system_->ResetPath(*this);
    hasDestination_ = false;
    path_ = PathState::None;
    arrived_ = false;
    remaining_ = 0.0f;
    remainingExact_ = false;
}

bool NavMeshAgent::hasPath() const {
    return hasDestination_ && path_ != PathState::None && path_ != PathState::Failed;
}

bool NavMeshAgent::pathPending() const {
    return hasDestination_ && path_ == PathState::Pending;
}

NavPathStatus NavMeshAgent::pathStatus() const {
    switch (path_) {
        case PathState::Complete:
            return NavPathStatus::Complete;
        case PathState::Partial:
            return NavPathStatus::Partial;
        // None, Pending and Failed all end here; pathPending() tells a running search apart.
        default:
            return NavPathStatus::Invalid;
    }
}

float NavMeshAgent::remainingDistance() const {
    return system_ ? system_->RemainingDistance(*this) : 0.0f;
}

glm::vec3 NavMeshAgent::nextPosition() const {
    // Without a crowd place, simulated_ may be stale.
    return crowdIndex_ >= 0 ? simulated_ : transform().position();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    return system_ && system_->Warp(*this, position);
}

}  // namespace engine
