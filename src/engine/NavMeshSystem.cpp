#include "engine/NavMeshSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Transform.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "agents keep polygon references as 32-bit values");

namespace {

constexpr float kCellHeight = 0.2f;
/// Height of the space above the water that agents need; only flat water is built, so any
/// value that fits the heightfield does.
constexpr float kAgentHeight = 2.0f;
constexpr float kVerticalExtent = 2.0f;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxStraight = 256;
/// Corners measured each step for arrival; beyond them the rest is a straight-line estimate.
constexpr int kLookaheadCorners = 8;
constexpr int kQueryNodes = 2048;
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
constexpr unsigned short kWaterFlag = 1;

float Distance2D(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

float Distance2D(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// Collects Recast's error lines, so that a failed build can say why.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

/// The crowd's avoidance presets, by NavAvoidance - 1 (Low, Medium, Good, High).
void SetAvoidancePresets(dtCrowd& crowd) {
    struct Preset {
        unsigned char divs, rings, depth;
    };
    constexpr Preset presets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = presets[i].divs;
        p.adaptiveRings = presets[i].rings;
        p.adaptiveDepth = presets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

}  // namespace

void NavMeshSystem::Deleters::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavMeshSystem::Deleters::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavMeshSystem::Deleters::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}
void NavMeshSystem::Deleters::operator()(dtQueryFilter* p) const {
    delete p;
}

NavMeshSystem::NavMeshSystem(Runtime& runtime)
    : runtime_(&runtime),
      filter_(new dtQueryFilter()),
      polys_(kMaxPathPolys),
      straight_(kMaxStraight * 3),
      straightFlags_(kMaxStraight),
      straightPolys_(kMaxStraight) {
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
    crowd_.reset();
    query_.reset();
    mesh_.reset();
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
    const float cs = s.cellSize;
    const float ch = kCellHeight;
    const float y = s.waterHeight;
    // Two empty cells around the water, so that its edges are edges of the walkable area.
    const float bmin[3] = {s.waterMin.x - 2.0f * cs, y - 1.0f, s.waterMin.y - 2.0f * cs};
    const float bmax[3] = {s.waterMax.x + 2.0f * cs, y + kAgentHeight + 1.0f, s.waterMax.y + 2.0f * cs};
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);
    if (static_cast<long long>(width) * height > kMaxCells) {
        log.Write("NavMeshSystem::Build: the water is " + std::to_string(width) + " by " +
                  std::to_string(height) + " cells, more than " + std::to_string(kMaxCells) +
                  "; raise cellSize");
        return false;
    }

    BuildContext ctx;
    auto fail = [&](const char* step) {
        std::string line = std::string("NavMeshSystem::Build: ") + step;
        if (!ctx.errors.empty()) line += " (" + ctx.errors + ")";
        log.Write(line);
        return false;
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch))
        return fail("out of memory for the heightfield");
    const float quad[12] = {s.waterMin.x, y, s.waterMin.y, s.waterMax.x, y, s.waterMin.y,
                            s.waterMax.x, y, s.waterMax.y, s.waterMin.x, y, s.waterMax.y};
    const int tris[6] = {0, 2, 1, 0, 3, 2};
    const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, quad, 4, tris, areas, 2, *solid, 1))
        return fail("could not rasterize the water");

    const int walkableHeight = static_cast<int>(std::ceil(kAgentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(0.5f / ch));
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf))
        return fail("could not build the compact heightfield");
    solid.reset();

    // Obstacles are cut out before the erosion, so that agents keep their radius from them too.
    for (const NavObstacle& o : s.obstacles) {
        switch (o.shape) {
            case NavObstacle::Shape::Box: {
                const float omin[3] = {o.center.x - o.halfExtents.x, y - 1.0f, o.center.y - o.halfExtents.y};
                const float omax[3] = {o.center.x + o.halfExtents.x, y + 1.0f, o.center.y + o.halfExtents.y};
                rcMarkBoxArea(&ctx, omin, omax, RC_NULL_AREA, *chf);
                break;
            }
            case NavObstacle::Shape::Circle: {
                const float base[3] = {o.center.x, y - 1.0f, o.center.y};
                rcMarkCylinderArea(&ctx, base, o.radius, 2.0f, RC_NULL_AREA, *chf);
                break;
            }
            case NavObstacle::Shape::Polygon: {
                if (o.points.size() < 3) {
                    log.Write(
                        "NavMeshSystem::Build: a polygon obstacle needs at least 3 points; it was left out");
                    break;
                }
                std::vector<float> verts;
                verts.reserve(o.points.size() * 3);
                for (const glm::vec2& p : o.points) verts.insert(verts.end(), {p.x, y, p.y});
                // Recast tests cell centres by crossings, which holds for concave outlines too.
                rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(o.points.size()), y - 1.0f,
                                     y + 1.0f, RC_NULL_AREA, *chf);
                break;
            }
        }
    }
    const int radiusCells = static_cast<int>(std::ceil(std::max(s.agentRadius, 0.0f) / cs));
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *chf))
        return fail("could not keep the agent radius from the edges");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, 8 * 8, 20 * 20)) return fail("could not build the regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    const int maxEdgeCells = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeCells, *contours))
        return fail("could not trace the outlines");
    if (contours->nconts == 0) {
        log.Write(
            "NavMeshSystem::Build: no water is left to move on: the obstacles and the agent radius cover it; "
            "make the water larger or the agent radius smaller");
        return false;
    }
    RecastPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polyMesh))
        return fail("could not build the polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polyMesh, *chf, cs * 6.0f, ch, *detail))
        return fail("could not build the detail mesh");
    chf.reset();
    contours.reset();
    if (polyMesh->npolys == 0) {
        log.Write(
            "NavMeshSystem::Build: no water is left to move on; make the water larger or the agent radius "
            "smaller");
        return false;
    }
    // The default query filter passes only polygons with a flag set.
    for (int i = 0; i < polyMesh->npolys; ++i)
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? kWaterFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = std::max(s.agentRadius, 0.0f);
    params.walkableClimb = static_cast<float>(walkableClimb) * ch;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        log.Write("NavMeshSystem::Build: the mesh has too many vertices for one tile; raise cellSize");
        return false;
    }
    std::unique_ptr<dtNavMesh, Deleters> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        log.Write("NavMeshSystem::Build: out of memory for the mesh");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, Deleters> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        log.Write("NavMeshSystem::Build: out of memory for the mesh queries");
        return false;
    }
    std::unique_ptr<dtCrowd, Deleters> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(s.maxAgents, s.maxAgentRadius, mesh.get())) {
        log.Write("NavMeshSystem::Build: out of memory for the agents; lower maxAgents");
        return false;
    }
    SetAvoidancePresets(*crowd);

    polygonCount_ = polyMesh->npolys;
    meshSpan_ = std::hypot(size.x, size.y);
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    return true;
}

// ---- Queries ----

bool NavMeshSystem::Nearest(const glm::vec3& position, float maxDistance, std::uint32_t& ref,
                            glm::vec3& point) const {
    if (!query_ || !(maxDistance >= 0.0f)) return false;
    const float center[3] = {position.x, settings_.waterHeight, position.z};
    // Beyond this, a search box holds the whole mesh.
    const glm::vec2 p(position.x, position.z);
    const glm::vec2 outside =
        glm::max(glm::max(settings_.waterMin - p, p - settings_.waterMax), glm::vec2(0.0f));
    const float cap = std::min(maxDistance, glm::length(outside) + meshSpan_ + settings_.cellSize);
    // Small boxes first: a search costs with the polygons the box touches.
    float extent = std::max(2.0f * settings_.cellSize, 1.0f);
    for (;;) {
        const float e = std::min(extent, cap);
        const float half[3] = {e, kVerticalExtent, e};
        dtPolyRef found = 0;
        float nearest[3] = {0.0f, 0.0f, 0.0f};
        query_->findNearestPoly(center, half, filter_.get(), &found, nearest);
        if (found) {
            const float d = Distance2D(center, nearest);
            // Within the box's inner circle nothing nearer can lie outside the box.
            if (d <= e || e >= cap) {
                if (d > maxDistance) return false;
                ref = found;
                point = glm::vec3(nearest[0], nearest[1], nearest[2]);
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
    if (!query_) return false;
    const float center[3] = {position.x, settings_.waterHeight, position.z};
    const float half[3] = {settings_.cellSize, kVerticalExtent, settings_.cellSize};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(center, half, filter_.get(), &ref, nearest);
    // Points on the mesh's outline count too (nearest points of off-mesh targets lie there).
    return ref != 0 && Distance2D(center, nearest) <= 1e-3f;
}

NavPathStatus NavMeshSystem::FindPath(const glm::vec3& start, const glm::vec3& end,
                                      std::vector<glm::vec3>& corners) const {
    corners.clear();
    std::uint32_t startRef = 0, endRef = 0;
    glm::vec3 from, to;
    const float anywhere = std::numeric_limits<float>::max();
    if (!Nearest(start, anywhere, startRef, from) || !Nearest(end, anywhere, endRef, to))
        return NavPathStatus::Invalid;
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &from.x, &to.x, filter_.get(), polys_.data(),
                                             &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::Invalid;
    const bool partial = polys_[count - 1] != endRef;
    float last[3] = {to.x, to.y, to.z};
    if (partial) query_->closestPointOnPoly(polys_[count - 1], &to.x, last, nullptr);
    int n = 0;
    query_->findStraightPath(&from.x, last, polys_.data(), count, straight_.data(), straightFlags_.data(),
                             straightPolys_.data(), &n, kMaxStraight, 0);
    for (int i = 0; i < n; ++i)
        corners.emplace_back(straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]);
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
    const float to[3] = {end.x, from.y, end.z};
    float t = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    int count = 0;
    query_->raycast(startRef, &from.x, to, filter_.get(), &t, normal, polys_.data(), &count, kMaxPathPolys);
    const glm::vec3 target(to[0], to[1], to[2]);
    if (t == FLT_MAX) {
        if (hit) *hit = NavMeshHit{target, glm::vec3(0.0f), Distance2D(from, target)};
        return false;
    }
    const glm::vec3 at = from + (target - from) * t;
    if (hit) *hit = NavMeshHit{at, glm::vec3(normal[0], normal[1], normal[2]), Distance2D(from, at)};
    return true;
}

// ---- Agents ----

namespace {

float CrowdRadius(float radius, float maxRadius) {
    return std::clamp(radius, kMinCrowdRadius, maxRadius);
}

/// `avoid`: steer around other agents this step.
dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed, bool avoid, float maxRadius,
                             void* user) {
    dtCrowdAgentParams p{};
    p.radius = CrowdRadius(agent.radius(), maxRadius);
    p.height = kAgentHeight;
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 10.0f);
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoid && agent.avoidance() != NavAvoidance::None && maxSpeed > 0.0f) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.avoidance()) - 1);
    }
    p.queryFilterType = 0;
    p.userData = user;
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
    if (crowd_) Place(agent, at);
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
    if (agent.crowdIndex_ >= 0 && crowd_) {
        crowd_->removeAgent(agent.crowdIndex_);
        freedSlot_ = true;
    }
    agent.crowdIndex_ = -1;
    agent.velocity_ = glm::vec3(0.0f);
}

bool NavMeshSystem::Place(NavMeshAgent& agent, const glm::vec3& at) {
    agent.lastObjectPosition_ = at;
    if (!crowd_) return false;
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
    const dtCrowdAgentParams params = ParamsFor(agent, 0.0f, false, settings_.maxAgentRadius, &agent);
    const int index = crowd_->addAgent(&onMesh.x, &params);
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
    crowd_->requestMoveTarget(agent.crowdIndex_, agent.destinationRef_, &agent.destinationOnMesh_.x);
    agent.path_ = NavMeshAgent::PathState::Pending;
    agent.arrived_ = false;
    agent.remaining_ = Distance2D(agent.simulated_, agent.destinationOnMesh_);
    agent.remainingExact_ = false;
}

void NavMeshSystem::ResetPath(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0 || !crowd_) return;
    // A zero velocity request, not a reset: some Detour versions keep the last desired
    // velocity of an agent without a target and let it drift on.
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    crowd_->requestMoveVelocity(agent.crowdIndex_, zero);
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

float NavMeshSystem::MeasureRemaining(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent,
                                      int maxCorners, bool& exact) const {
    const dtPathCorridor& corridor = crowdAgent.corridor;
    int n = 0;
    query_->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                             corridor.getPathCount(), straight_.data(), straightFlags_.data(),
                             straightPolys_.data(), &n, maxCorners, 0);
    float sum = 0.0f;
    const float* previous = corridor.getPos();
    for (int i = 0; i < n; ++i) {
        sum += Distance2D(previous, &straight_[i * 3]);
        previous = &straight_[i * 3];
    }
    exact = n > 0 && (straightFlags_[n - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!exact) sum += Distance2D(previous, corridor.getTarget());
    if (agent.path_ == NavMeshAgent::PathState::Pending) {
        // The corridor leads part of the way while the rest is being searched.
        const float target[3] = {agent.destinationOnMesh_.x, agent.destinationOnMesh_.y,
                                 agent.destinationOnMesh_.z};
        sum += Distance2D(corridor.getTarget(), target);
        exact = false;
    }
    return sum;
}

float NavMeshSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasDestination_) return 0.0f;
    if (agent.remainingExact_ || agent.crowdIndex_ < 0 || !crowd_) return agent.remaining_;
    const dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent.crowdIndex_);
    bool exact = false;
    return MeasureRemaining(agent, *crowdAgent, kMaxStraight, exact);
}

void NavMeshSystem::Update(float dt) {
    if (!crowd_ || !(dt > 0.0f)) return;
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
    crowd_->update(dt, nullptr);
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
            const dtCrowdAgent& c = *crowd_->getAgent(agent.crowdIndex_);
            if (c.ncorners > 0 && (c.cornerFlags[c.ncorners - 1] & DT_STRAIGHTPATH_END)) {
                const float slowRadius = 2.0f * CrowdRadius(agent.radius_, settings_.maxAgentRadius);
                const float toEnd = Distance2D(c.npos, &c.cornerVerts[(c.ncorners - 1) * 3]);
                const float scale = std::max(std::min(toEnd, slowRadius) / slowRadius, 0.05f);
                maxSpeed = std::min(maxSpeed / scale, 4.0f * agent.speed_);
            }
        }
    }
    // Avoidance only with other agents near: Detour's avoidance also keeps the agent's radius
    // from the mesh's outline, which already keeps the build's radius from the shores; alone,
    // that would only slow agents crawling into corners and along edges.
    const bool avoid = crowd_->getAgent(agent.crowdIndex_)->nneis > 0;
    const dtCrowdAgentParams params = ParamsFor(agent, maxSpeed, avoid, settings_.maxAgentRadius, &agent);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavMeshSystem::AfterStep(NavMeshAgent& agent) {
    const dtCrowdAgent& crowdAgent = *crowd_->getAgent(agent.crowdIndex_);
    Transform& t = agent.transform();
    glm::vec3 p = t.position();
    agent.simulated_ = glm::vec3(crowdAgent.npos[0], p.y, crowdAgent.npos[2]);
    agent.velocity_ = glm::vec3(crowdAgent.vel[0], 0.0f, crowdAgent.vel[2]);
    if (agent.updatePosition_) {
        p.x = crowdAgent.npos[0];
        p.z = crowdAgent.npos[2];
        t.SetPosition(p);
        agent.lastObjectPosition_ = t.position();
    }
    if (!agent.hasDestination_) return;

    using PathState = NavMeshAgent::PathState;
    switch (crowdAgent.targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            agent.path_ = crowdAgent.partial ? PathState::Partial : PathState::Complete;
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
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
    agent.remaining_ = MeasureRemaining(agent, crowdAgent, kLookaheadCorners, exact);
    agent.remainingExact_ = exact;
    if (agent.path_ == PathState::Pending) return;
    const float stop = agent.stoppingDistance_;
    if (agent.remaining_ <= stop + kArrivalTolerance)
        agent.arrived_ = true;
    else if (agent.arrived_ && agent.remaining_ > stop + kResumeMargin)
        agent.arrived_ = false;
}

}  // namespace engine
