/*
 * Builds a navigation mesh for a flat rectangle of water with Recast, then answers path queries
 * and moves agents on it with Detour. Build runs its stages in a fixed order: rasterize the water,
 * cut out obstacles, erode by the agent radius, trace regions and outlines, make polygons and pack
 * them into a single Detour tile. The mesh, a query object and a crowd then move into a
 * LinkedDetour, whose methods translate between glm vectors and Detour's float arrays. Agent
 * requests take effect when Update runs, after which Agent reads the result.
 */
#include "engine/NavDetour.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/Log.h"

// The desktop's NavDetour: Recast and Detour linked in.

namespace engine {

// FindPath and StraightPath hand std::uint32_t arrays straight to Detour as dtPolyRef arrays, so a
// Detour built with 64-bit references must not compile here.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "agents keep polygon references as 32-bit values");

namespace {

constexpr int kQueryNodes = 2048;
constexpr unsigned short kWaterFlag = 1;

float Distance2D(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

/// Collects Recast's error lines, so that a failed build can say why.
class BuildContext final : public rcContext {
public:
    // Passing true turns logging on; rcContext does not call doLog while it is off.
    BuildContext() : rcContext(true) {}
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

// The overload for the pointer's type picks the free function that pairs with its rc or dt
// allocator; plain delete would not match how these objects are allocated.
struct DetourDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

/// The crowd's avoidance presets, by NavAvoidance - 1 (Low, Medium, Good, High).
void SetAvoidancePresets(dtCrowd& crowd) {
    struct Preset {
        unsigned char divs, rings, depth;
    };
    constexpr Preset presets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Starts from the values the crowd already holds, so fields not set below keep their
        // defaults. The crowd must be initialised first, since init is what fills them.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = presets[i].divs;
        p.adaptiveRings = presets[i].rings;
        p.adaptiveDepth = presets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

dtCrowdAgentParams DetourParams(const NavDetour::AgentParams& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.maxAcceleration;
    p.maxSpeed = a.maxSpeed;
    p.collisionQueryRange = a.collisionQueryRange;
    p.pathOptimizationRange = a.pathOptimizationRange;
    // With a weight of 0, setting kSeparation adds no push between agents.
    p.separationWeight = 0.0f;
    p.updateFlags = a.updateFlags;
    p.obstacleAvoidanceType = a.obstacleAvoidanceType;
    p.queryFilterType = 0;
    return p;
}

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

class LinkedDetour final : public NavDetour {
public:
    // Declared first so that it is destroyed last: query and crowd keep raw pointers to this mesh.
    DetourPtr<dtNavMesh> mesh;
    DetourPtr<dtNavMeshQuery> query;
    DetourPtr<dtCrowd> crowd;
    dtQueryFilter filter;
    int polygons = 0;
    // Scratch for corridor measures, sized once.
    mutable std::vector<float> straight = std::vector<float>(256 * 3);
    // Its length of 256 is the cap on corners in StraightPath and MeasureCorridor. The const
    // methods write into these shared buffers, so two calls on one object must not overlap.
    mutable std::vector<unsigned char> straightFlags = std::vector<unsigned char>(256);
    mutable std::vector<dtPolyRef> straightPolys = std::vector<dtPolyRef>(256);

    int polygonCount() const override { return polygons; }

    bool FindNearest(const glm::vec3& center, const glm::vec3& halfExtents, std::uint32_t& ref,
                     glm::vec3& point) const override {
        dtPolyRef found = 0;
        float nearest[3] = {0.0f, 0.0f, 0.0f};
        query->findNearestPoly(&center.x, &halfExtents.x, &filter, &found, nearest);
        if (!found) return false;
        ref = found;
        point = Vec(nearest);
        return true;
    }

    int FindPath(std::uint32_t startRef, std::uint32_t endRef, const glm::vec3& from, const glm::vec3& to,
                 std::uint32_t* polys, int maxPolys) const override {
        int count = 0;
        const dtStatus status = query->findPath(startRef, endRef, &from.x, &to.x, &filter, polys, &count, maxPolys);
        // A path that stops short of endRef still counts as success, so a caller that needs the
        // goal must compare the last polygon with endRef.
        return dtStatusFailed(status) ? 0 : count;
    }

    glm::vec3 ClosestPointOnPoly(std::uint32_t ref, const glm::vec3& position) const override {
        // Starts as the position itself, which is what comes back when Detour rejects the
        // reference.
        float closest[3] = {position.x, position.y, position.z};
        query->closestPointOnPoly(ref, &position.x, closest, nullptr);
        return Vec(closest);
    }

    int StraightPath(const glm::vec3& from, const glm::vec3& to, const std::uint32_t* polys, int count,
                     glm::vec3* corners, int maxCorners) const override {
        const int most = std::min(maxCorners, static_cast<int>(straightFlags.size()));
        int n = 0;
        query->findStraightPath(&from.x, &to.x, polys, count, straight.data(), straightFlags.data(),
                                straightPolys.data(), &n, most, 0);
        // Corners lie in the scratch as runs of x, y, z, so corner 2 starts at index 6. A failed
        // call leaves n at 0 and the caller's array untouched.
        for (int i = 0; i < n; ++i) corners[i] = Vec(&straight[static_cast<std::size_t>(i) * 3]);
        return n;
    }

    void Raycast(std::uint32_t startRef, const glm::vec3& from, const glm::vec3& to, float& t,
                 glm::vec3& normal) const override {
        float n[3] = {0.0f, 0.0f, 0.0f};
        int count = 0;
        // A walk that fails reports 0, which reads as blocked right at the start.
        t = 0.0f;
        query->raycast(startRef, &from.x, &to.x, &filter, &t, n, straightPolys.data(), &count,
                       static_cast<int>(straightPolys.size()));
        normal = Vec(n);
    }

    int AddAgent(const glm::vec3& position, const AgentParams& params) override {
        const dtCrowdAgentParams p = DetourParams(params);
        return crowd->addAgent(&position.x, &p);
    }
    void RemoveAgent(int index) override { crowd->removeAgent(index); }
    void SetAgentParams(int index, const AgentParams& params) override {
        const dtCrowdAgentParams p = DetourParams(params);
        crowd->updateAgentParameters(index, &p);
    }
    void RequestMoveTarget(int index, std::uint32_t ref, const glm::vec3& position) override {
        crowd->requestMoveTarget(index, ref, &position.x);
    }
    void RequestMoveVelocity(int index, const glm::vec3& velocity) override {
        crowd->requestMoveVelocity(index, &velocity.x);
    }
    void Update(float dt) override { crowd->update(dt, nullptr); }

    AgentState Agent(int index) const override {
        // The index must come from a successful AddAgent: getAgent returns null for one out of
        // range.
        const dtCrowdAgent& c = *crowd->getAgent(index);
        AgentState s;
        s.position = Vec(c.npos);
        s.velocity = Vec(c.vel);
        switch (c.targetState) {
            case DT_CROWDAGENT_TARGET_NONE: s.target = Target::None; break;
            case DT_CROWDAGENT_TARGET_VALID: s.target = Target::Valid; break;
            case DT_CROWDAGENT_TARGET_REQUESTING:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: s.target = Target::Pending; break;
            case DT_CROWDAGENT_TARGET_VELOCITY: s.target = Target::Velocity; break;
            default: s.target = Target::Failed; break;
        }
        s.partial = c.partial;
        s.neighbours = c.nneis;
        // Detour gives just the next few corners; the end flag on the last one means the path's
        // end is among them. There are three floats per corner, so with 2 corners the end is read
        // from index 3.
        if (c.ncorners > 0 && (c.cornerFlags[c.ncorners - 1] & DT_STRAIGHTPATH_END)) {
            s.cornersReachEnd = true;
            s.endCorner = Vec(&c.cornerVerts[(c.ncorners - 1) * 3]);
        }
        return s;
    }

    float MeasureCorridor(int index, int maxCorners, bool& exact, glm::vec3& target) const override {
        const dtPathCorridor& corridor = crowd->getAgent(index)->corridor;
        int n = 0;
        query->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                straight.data(), straightFlags.data(), straightPolys.data(), &n,
                                std::min(maxCorners, static_cast<int>(straightFlags.size())), 0);
        // The first corner is the agent's own position and adds 0. With corners (0,0,0), (3,0,0),
        // (3,0,4) and a target at (6,0,8) the corners sum to 7; the last one is not the end, so
        // the remaining 5 is added and the result is 12.
        float sum = 0.0f;
        const float* previous = corridor.getPos();
        for (int i = 0; i < n; ++i) {
            sum += Distance2D(previous, &straight[static_cast<std::size_t>(i) * 3]);
            previous = &straight[static_cast<std::size_t>(i) * 3];
        }
        exact = n > 0 && (straightFlags[static_cast<std::size_t>(n) - 1] & DT_STRAIGHTPATH_END) != 0;
        // With no corners at all, previous is still the agent's position, so the result is the
        // straight distance to the target.
        if (!exact) sum += Distance2D(previous, corridor.getTarget());
        target = Vec(corridor.getTarget());
        return sum;
    }
};

}  // namespace

// Each stage reads what earlier ones wrote, so the order is fixed. Recast's intermediates sit in
// DetourPtrs and are freed on an early return; the tile data is a raw pointer until the mesh takes
// it over.
std::unique_ptr<NavDetour> NavDetour::Build(const NavMeshBuildSettings& s, Log& log) {
    const float cs = s.cellSize;
    const float ch = kCellHeight;
    const float y = s.waterHeight;
    // Two empty cells around the water, so that its edges are edges of the walkable area.
    const float bmin[3] = {s.waterMin.x - 2.0f * cs, y - 1.0f, s.waterMin.y - 2.0f * cs};
    // waterMin and waterMax are 2D, so their y is world z. The top leaves room for the agent
    // height above the water.
    const float bmax[3] = {s.waterMax.x + 2.0f * cs, y + kAgentHeight + 1.0f, s.waterMax.y + 2.0f * cs};
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    BuildContext ctx;
    auto fail = [&](const char* step) {
        std::string line = std::string("NavMeshSystem::Build: ") + step;
        if (!ctx.errors.empty()) line += " (" + ctx.errors + ")";
        log.Write(line);
        return nullptr;
    };

    DetourPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch))
        return fail("out of memory for the heightfield");
    const float quad[12] = {s.waterMin.x, y, s.waterMin.y, s.waterMax.x, y, s.waterMin.y,
                            s.waterMax.x, y, s.waterMax.y, s.waterMin.x, y, s.waterMax.y};
    const int tris[6] = {0, 2, 1, 0, 3, 2};
    const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, quad, 4, tris, areas, 2, *solid, 1))
        return fail("could not rasterize the water");

    // Recast takes heights in cells: 2.0 / 0.2 gives 10 for the headroom, rounded up, and 0.5 /
    // 0.2 gives 2 for the climb, rounded down.
    const int walkableHeight = static_cast<int>(std::ceil(kAgentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(0.5f / ch));
    DetourPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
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
    // Rounded up so that the margin is at least the radius: 0.6 with cells of 0.25 is 2.4, so 3
    // cells are eroded. A radius of 0 or less skips the step.
    const int radiusCells = static_cast<int>(std::ceil(std::max(s.agentRadius, 0.0f) / cs));
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *chf))
        return fail("could not keep the agent radius from the edges");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    // No border, as there is a single tile. Isolated regions under 64 cells are dropped, and
    // regions under 400 cells are merged into neighbours where possible; with cells of 0.5, 64
    // cells are 16 square units.
    if (!rcBuildRegions(&ctx, *chf, 0, 8 * 8, 20 * 20)) return fail("could not build the regions");

    DetourPtr<rcContourSet> contours(rcAllocContourSet());
    // Long outline edges along walls are split at 12 world units, given in cells: 24 for a cell
    // size of 0.5.
    const int maxEdgeCells = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeCells, *contours))
        return fail("could not trace the outlines");
    // Recast treats an empty result as success, so it is caught here with advice of its own.
    if (contours->nconts == 0) {
        log.Write(
            "NavMeshSystem::Build: no water is left to move on: the obstacles and the agent radius cover it; "
            "make the water larger or the agent radius smaller");
        return nullptr;
    }
    DetourPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polyMesh))
        return fail("could not build the polygons");
    DetourPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polyMesh, *chf, cs * 6.0f, ch, *detail))
        return fail("could not build the detail mesh");
    // Freed here and not sooner: the detail mesh still samples the compact heightfield.
    chf.reset();
    contours.reset();
    if (polyMesh->npolys == 0) {
        log.Write(
            "NavMeshSystem::Build: no water is left to move on; make the water larger or the agent radius "
            "smaller");
        return nullptr;
    }
    // The default query filter passes only polygons with a flag set.
    for (int i = 0; i < polyMesh->npolys; ++i)
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? kWaterFlag : 0;

    // The parameters point into polyMesh and detail, which must live until dtCreateNavMeshData has
    // copied them into its own block.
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
    // The whole cells used above turned back into units: 2 * 0.2 = 0.4, not 0.5.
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
        return nullptr;
    }
    DetourPtr<dtNavMesh> mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the block to the mesh, which frees it with the tile. That holds once
    // init succeeds; after a failed init the block is still ours and is freed below.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        log.Write("NavMeshSystem::Build: out of memory for the mesh");
        return nullptr;
    }
    DetourPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        log.Write("NavMeshSystem::Build: out of memory for the mesh queries");
        return nullptr;
    }
    DetourPtr<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(s.maxAgents, s.maxAgentRadius, mesh.get())) {
        log.Write("NavMeshSystem::Build: out of memory for the agents; lower maxAgents");
        return nullptr;
    }
    SetAvoidancePresets(*crowd);

    // Moving the pointers leaves the objects where they are, so the mesh address held by query and
    // crowd stays right.
    auto built = std::make_unique<LinkedDetour>();
    built->polygons = polyMesh->npolys;
    built->mesh = std::move(mesh);
    built->query = std::move(query);
    built->crowd = std::move(crowd);
    return built;
}

}  // namespace engine
