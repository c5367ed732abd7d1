#include "engine/NavMeshSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavDetour.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr float kAgentHeight = NavDetour::kAgentHeight;
constexpr float kVerticalExtent = 2.0f;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxStraight = NavMeshSystem::kMaxPathCorners;
/// Corners measured each step for arrival; beyond them the rest is a straight-line estimate.
constexpr int kLookaheadCorners = 8;
constexpr long long kMaxCells = 4096LL * 1024LL;
/// Slack on arrival: the crowd's own slowing near the end makes the last centimetres slow.
constexpr float kArrivalTolerance = 0.05f;
/// Share of the acceleration that autoBraking plans to brake with.
constexpr float kBrakingShare = 0.75f;
/// An arrived agent pushed this much beyond its stopping distance sets off again.
constexpr float kResumeMargin = 0.5f;
/// The crowd divides by the radius near the end of a path; a radius of 0 would give NaN.
constexpr float kMinCrowdRadius = 0.05f;
/// An object moved by more than this since its agent last moved it was moved by someone else.
constexpr float kMovedEpsilon = 1e-4f;

float Distance2D(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavMeshSystem::NavMeshSystem(Runtime& runtime)
    : runtime_(&runtime),
      polys_(kMaxPathPolys),
      straight_(kMaxStraight) {
    agents_.reserve(256);
}

NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

// ---- Building ----

bool NavMeshSystem::Build(const NavMeshBuildSettings& settings) {
    Clear();
    settings_ = settings;
    if (!BuildMesh(settings_)) {
        Clear();
        return false;
    }
    for (NavMeshAgent* a : agents_) Place(*a, a->transform().position());
    return true;
}

void NavMeshSystem::Clear() {
    for (NavMeshAgent* a : agents_) {
        // The crowd goes with the mesh: the agents wait, keeping their destinations.
        a->crowdIndex_ = -1;
        a->velocity_ = glm::vec3(0.0f);
        a->arrived_ = false;
        if (a->hasDestination_) a->path_ = NavMeshAgent::PathState::Pending;
    }
    detour_.reset();
    polygonCount_ = 0;
    meshSpan_ = 0.0f;
}

bool NavMeshSystem::BuildMesh(const NavMeshBuildSettings& s) {
    Log& log = runtime_->services().log();
    const glm::vec2 size = s.waterMax - s.waterMin;
    if (!(s.cellSize > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        log.Write(
            "NavMeshSystem::Build: the water needs waterMax above waterMin on both axes and a cellSize above "
            "0");
        return false;
    }
    if (s.maxAgents < 1 || !(s.maxAgentRadius > 0.0f)) {
        log.Write("NavMeshSystem::Build: maxAgents must be at least 1 and maxAgentRadius above 0");
        return false;
    }
    // As Recast counts them: the water and two empty cells around it.
    const long long width = static_cast<long long>((size.x + 4.0f * s.cellSize) / s.cellSize + 0.5f);
    const long long height = static_cast<long long>((size.y + 4.0f * s.cellSize) / s.cellSize + 0.5f);
    if (width * height > kMaxCells) {
        log.Write("NavMeshSystem::Build: the water is " + std::to_string(width) + " by " +
                  std::to_string(height) + " cells, more than " + std::to_string(kMaxCells) +
                  "; raise cellSize");
        return false;
    }
    detour_ = NavDetour::Build(s, log);
    if (!detour_) return false;
    polygonCount_ = detour_->polygonCount();
    meshSpan_ = std::hypot(size.x, size.y);
    return true;
}

// ---- Queries ----

bool NavMeshSystem::Nearest(const glm::vec3& position, float maxDistance, std::uint32_t& ref,
                            glm::vec3& point) const {
    if (!detour_ || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 center(position.x, settings_.waterHeight, position.z);
    // Beyond this, a search box holds the whole mesh.
    const glm::vec2 p(position.x, position.z);
    const glm::vec2 outside =
        glm::max(glm::max(settings_.waterMin - p, p - settings_.waterMax), glm::vec2(0.0f));
    const float cap = std::min(maxDistance, glm::length(outside) + meshSpan_ + settings_.cellSize);
    // Small boxes first: a search costs with the polygons the box touches.
    float extent = std::max(2.0f * settings_.cellSize, 1.0f);
    for (;;) {
        const float e = std::min(extent, cap);
        std::uint32_t found = 0;
        glm::vec3 nearest(0.0f);
        if (detour_->FindNearest(center, {e, kVerticalExtent, e}, found, nearest)) {
            const float d = Distance2D(center, nearest);
            // Within the box's inner circle nothing nearer can lie outside the box.
            if (d <= e || e >= cap) {
                if (d > maxDistance) return false;
                ref = found;
                point = nearest;
                return true;
            }
        }
        if (e >= cap) return false;
        extent *= 4.0f;
    }
}

std::optional<glm::vec3> NavMeshSystem::SamplePosition(const glm::vec3& position, float maxDistance) const {
    std::uint32_t ref = 0;
    glm::vec3 point;
    if (!Nearest(position, maxDistance, ref, point)) return std::nullopt;
    return point;
}

bool NavMeshSystem::IsOnMesh(const glm::vec3& position) const {
    if (!detour_) return false;
    const glm::vec3 center(position.x, settings_.waterHeight, position.z);
    std::uint32_t ref = 0;
    glm::vec3 nearest(0.0f);
    // Points on the mesh's outline count too (nearest points of off-mesh targets lie there).
    return detour_->FindNearest(center, {settings_.cellSize, kVerticalExtent, settings_.cellSize}, ref, nearest) &&
           ref != 0 && Distance2D(center, nearest) <= 1e-3f;
}

NavPathStatus NavMeshSystem::FindPath(const glm::vec3& start, const glm::vec3& end,
                                      std::vector<glm::vec3>& corners) const {
    corners.clear();
    std::uint32_t startRef = 0, endRef = 0;
    glm::vec3 from, to;
    const float anywhere = std::numeric_limits<float>::max();
    if (!Nearest(start, anywhere, startRef, from) || !Nearest(end, anywhere, endRef, to))
        return NavPathStatus::Invalid;
    const int count = detour_->FindPath(startRef, endRef, from, to, polys_.data(), kMaxPathPolys);
    if (count == 0) return NavPathStatus::Invalid;
    const bool partial = polys_[count - 1] != endRef;
    const glm::vec3 last = partial ? detour_->ClosestPointOnPoly(polys_[count - 1], to) : to;
    const int n = detour_->StraightPath(from, last, polys_.data(), count, straight_.data(), kMaxStraight);
    corners.assign(straight_.begin(), straight_.begin() + n);
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMeshSystem::Raycast(const glm::vec3& start, const glm::vec3& end, NavMeshHit* hit) const {
    std::uint32_t startRef = 0;
    glm::vec3 from;
    if (!Nearest(start, settings_.placementDistance, startRef, from)) {
        // Off the water: blocked where it stands.
        if (hit) *hit = NavMeshHit{start, glm::vec3(0.0f), 0.0f};
        return true;
    }
    const glm::vec3 target(end.x, from.y, end.z);
    float t = 0.0f;
    glm::vec3 normal(0.0f);
    detour_->Raycast(startRef, from, target, t, normal);
    if (t == FLT_MAX) {
        if (hit) *hit = NavMeshHit{target, glm::vec3(0.0f), Distance2D(from, target)};
        return false;
    }
    const glm::vec3 at = from + (target - from) * t;
    if (hit) *hit = NavMeshHit{at, normal, Distance2D(from, at)};
    return true;
}

// ---- Agents ----

namespace {

float CrowdRadius(float radius, float maxRadius) {
    return std::clamp(radius, kMinCrowdRadius, maxRadius);
}

/// `avoid`: steer around other agents this step.
NavDetour::AgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed, bool avoid, float maxRadius) {
    NavDetour::AgentParams p;
    p.radius = CrowdRadius(agent.radius(), maxRadius);
    p.height = kAgentHeight;
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 10.0f);
    p.updateFlags = NavDetour::kAnticipateTurns | NavDetour::kOptimizeVisibility | NavDetour::kOptimizeTopology;
    if (avoid && agent.avoidance() != NavAvoidance::None && maxSpeed > 0.0f) {
        p.updateFlags |= NavDetour::kObstacleAvoidance;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.avoidance()) - 1);
    }
    return p;
}

}  // namespace

void NavMeshSystem::Add(NavMeshAgent& agent) {
    if (agent.system_) return;
    agent.system_ = this;
    agent.slot_ = static_cast<std::uint32_t>(agents_.size());
    agents_.push_back(&agent);
    agent.crowdIndex_ = -1;
    agent.velocity_ = glm::vec3(0.0f);
    agent.arrived_ = false;
    agent.reportedUnplaced_ = false;
    const glm::vec3 at = agent.transform().position();
    agent.simulated_ = at;
    agent.lastObjectPosition_ = at;
    if (detour_) Place(agent, at);
}

void NavMeshSystem::Remove(NavMeshAgent& agent) {
    if (agent.system_ != this) return;
    Unplace(agent);
    const std::uint32_t slot = agent.slot_;
    agents_[slot] = agents_.back();
    agents_[slot]->slot_ = slot;
    agents_.pop_back();
    agent.system_ = nullptr;
    // A disabled agent forgets its path, as a pooled object must.
    agent.hasDestination_ = false;
    agent.path_ = NavMeshAgent::PathState::None;
    agent.arrived_ = false;
    agent.remaining_ = 0.0f;
    agent.remainingExact_ = false;
}

void NavMeshSystem::Unplace(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && detour_) {
        detour_->RemoveAgent(agent.crowdIndex_);
        freedSlot_ = true;
    }
    agent.crowdIndex_ = -1;
    agent.velocity_ = glm::vec3(0.0f);
}

bool NavMeshSystem::Place(NavMeshAgent& agent, const glm::vec3& at) {
    agent.lastObjectPosition_ = at;
    if (!detour_) return false;
    std::uint32_t ref = 0;
    glm::vec3 onMesh;
    if (!Nearest(at, settings_.placementDistance, ref, onMesh)) {
        if (!agent.reportedUnplaced_)
            runtime_->services().log().Write(
                "NavMeshAgent on \"" + agent.gameObject().name() +
                "\": its object is farther than placementDistance from the "
                "navigation mesh; it stays idle until it is moved onto open water");
        agent.reportedUnplaced_ = true;
        return false;
    }
    const int index = detour_->AddAgent(onMesh, ParamsFor(agent, 0.0f, false, settings_.maxAgentRadius));
    if (index < 0) {
        if (!agent.reportedUnplaced_)
            runtime_->services().log().Write("NavMeshAgent on \"" + agent.gameObject().name() +
                                             "\": more than " + std::to_string(settings_.maxAgents) +
                                             " agents are enabled; raise NavMeshBuildSettings::maxAgents");
        agent.reportedUnplaced_ = true;
        return false;
    }
    agent.reportedUnplaced_ = false;
    agent.crowdIndex_ = index;
    agent.velocity_ = glm::vec3(0.0f);
    agent.simulated_ = glm::vec3(onMesh.x, at.y, onMesh.z);
    agent.wasUpdatingPosition_ = agent.updatePosition_;
    if (agent.updatePosition_) {
        Transform& t = agent.transform();
        glm::vec3 p = t.position();
        p.x = onMesh.x;
        p.z = onMesh.z;
        t.SetPosition(p);
        agent.lastObjectPosition_ = t.position();
    }
    if (agent.hasDestination_) RequestDestination(agent);
    return true;
}

bool NavMeshSystem::RequestDestination(NavMeshAgent& agent) {
    agent.arrived_ = false;
    agent.remainingExact_ = false;
    std::uint32_t ref = 0;
    glm::vec3 onMesh;
    if (agent.crowdIndex_ < 0 || !Nearest(agent.requested_, std::numeric_limits<float>::max(), ref, onMesh)) {
        agent.path_ = NavMeshAgent::PathState::Failed;
        agent.destination_ = agent.requested_;
        return false;
    }
    agent.destinationRef_ = ref;
    agent.destinationOnMesh_ = onMesh;
    agent.destination_ = glm::vec3(onMesh.x, agent.requested_.y, onMesh.z);
    RequestOnCrowd(agent);
    return true;
}

void NavMeshSystem::RequestOnCrowd(NavMeshAgent& agent) {
    detour_->RequestMoveTarget(agent.crowdIndex_, agent.destinationRef_, agent.destinationOnMesh_);
    agent.path_ = NavMeshAgent::PathState::Pending;
    agent.arrived_ = false;
    agent.remaining_ = Distance2D(agent.simulated_, agent.destinationOnMesh_);
    agent.remainingExact_ = false;
}

void NavMeshSystem::ResetPath(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0 || !detour_) return;
    // A zero velocity request, not a reset: some Detour versions keep the last desired
    // velocity of an agent without a target and let it drift on.
    detour_->RequestMoveVelocity(agent.crowdIndex_, glm::vec3(0.0f));
}

bool NavMeshSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    std::uint32_t ref = 0;
    glm::vec3 onMesh;
    if (!Nearest(position, settings_.placementDistance, ref, onMesh)) return false;
    Unplace(agent);
    Transform& t = agent.transform();
    glm::vec3 p = t.position();
    p.x = onMesh.x;
    p.z = onMesh.z;
    t.SetPosition(p);
    return Place(agent, t.position());
}

float NavMeshSystem::MeasureRemaining(const NavMeshAgent& agent, int maxCorners, bool& exact) const {
    glm::vec3 corridorTarget(0.0f);
    float sum = detour_->MeasureCorridor(agent.crowdIndex_, maxCorners, exact, corridorTarget);
    if (agent.path_ == NavMeshAgent::PathState::Pending) {
        // The corridor leads part of the way while the rest is being searched.
        sum += Distance2D(corridorTarget, agent.destinationOnMesh_);
        exact = false;
    }
    return sum;
}

float NavMeshSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasDestination_) return 0.0f;
    if (agent.remainingExact_ || agent.crowdIndex_ < 0 || !detour_) return agent.remaining_;
    bool exact = false;
    return MeasureRemaining(agent, kMaxStraight, exact);
}

void NavMeshSystem::Update(float dt) {
    if (!detour_ || !(dt > 0.0f)) return;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.crowdIndex_ < 0) {
            // An idle agent tries again once its object has been moved, or a place in the
            // crowd has come free.
            const glm::vec3 at = a.transform().position();
            if (freedSlot_ || Distance2D(at, a.lastObjectPosition_) > kMovedEpsilon) Place(a, at);
        }
        if (a.crowdIndex_ >= 0) BeforeStep(a);
    }
    freedSlot_ = false;
    detour_->Update(dt);
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->crowdIndex_ >= 0) AfterStep(*agents_[i]);
}

void NavMeshSystem::BeforeStep(NavMeshAgent& agent) {
    if (agent.updatePosition_) {
        const glm::vec3 at = agent.transform().position();
        // Moved by someone else, or handed back after a while of moving alone: carry on from
        // where the object is.
        const glm::vec3& expected = agent.wasUpdatingPosition_ ? agent.lastObjectPosition_ : agent.simulated_;
        if (Distance2D(at, expected) > kMovedEpsilon) {
            Unplace(agent);
            if (!Place(agent, at)) return;
        }
    }
    agent.wasUpdatingPosition_ = agent.updatePosition_;

    float maxSpeed = 0.0f;
    if (agent.hasDestination_ && !agent.stopped_ && !agent.arrived_ &&
        agent.path_ != NavMeshAgent::PathState::Failed) {
        maxSpeed = agent.speed_;
        if (agent.autoBraking_) {
            // The speed from which braking stops the agent at the stopping distance; braking
            // with part of the acceleration leaves the rest to follow the curve closely.
            const float ahead = std::max(agent.remaining_ - agent.stoppingDistance_, 0.0f);
            maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * kBrakingShare * agent.acceleration_ * ahead));
            // Near the end of a path the crowd scales its speed down by the distance over two
            // radii; the braking above already slows the agent, so undo that scaling.
            const NavDetour::AgentState c = detour_->Agent(agent.crowdIndex_);
            if (c.cornersReachEnd) {
                const float slowRadius = 2.0f * CrowdRadius(agent.radius_, settings_.maxAgentRadius);
                const float toEnd = Distance2D(c.position, c.endCorner);
                const float scale = std::max(std::min(toEnd, slowRadius) / slowRadius, 0.05f);
                maxSpeed = std::min(maxSpeed / scale, 4.0f * agent.speed_);
            }
        }
    }
    // Avoidance only with other agents near: Detour's avoidance also keeps the agent's radius
    // from the mesh's outline, which already keeps the build's radius from the shores; alone,
    // that would only slow agents crawling into corners and along edges.
    const bool avoid = detour_->Agent(agent.crowdIndex_).neighbours > 0;
    detour_->SetAgentParams(agent.crowdIndex_, ParamsFor(agent, maxSpeed, avoid, settings_.maxAgentRadius));
}

void NavMeshSystem::AfterStep(NavMeshAgent& agent) {
    const NavDetour::AgentState crowdAgent = detour_->Agent(agent.crowdIndex_);
    Transform& t = agent.transform();
    glm::vec3 p = t.position();
    agent.simulated_ = glm::vec3(crowdAgent.position.x, p.y, crowdAgent.position.z);
    agent.velocity_ = glm::vec3(crowdAgent.velocity.x, 0.0f, crowdAgent.velocity.z);
    if (agent.updatePosition_) {
        p.x = crowdAgent.position.x;
        p.z = crowdAgent.position.z;
        t.SetPosition(p);
        agent.lastObjectPosition_ = t.position();
    }
    if (!agent.hasDestination_) return;

    using PathState = NavMeshAgent::PathState;
    switch (crowdAgent.target) {
        case NavDetour::Target::Valid:
            agent.path_ = crowdAgent.partial ? PathState::Partial : PathState::Complete;
            break;
        case NavDetour::Target::Pending:
            agent.path_ = PathState::Pending;
            break;
        default:
            agent.path_ = PathState::Failed;
            break;
    }
    if (agent.path_ == PathState::Failed) {
        agent.remaining_ = 0.0f;
        agent.remainingExact_ = true;
        agent.arrived_ = false;
        return;
    }
    bool exact = false;
    agent.remaining_ = MeasureRemaining(agent, kLookaheadCorners, exact);
    agent.remainingExact_ = exact;
    if (agent.path_ == PathState::Pending) return;
    const float stop = agent.stoppingDistance_;
    if (agent.remaining_ <= stop + kArrivalTolerance)
        agent.arrived_ = true;
    else if (agent.arrived_ && agent.remaining_ > stop + kResumeMargin)
        agent.arrived_ = false;
}

}  // namespace engine
