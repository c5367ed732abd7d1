/*
 * Carries out the NavDetour operations in the browser by forwarding them to one JavaScript object.
 * The EM_JS imports form the boundary: numbers go by value, vectors and lists as pointers turned
 * into indices of HEAPF32 or HEAPU32. PortDetour packs arguments into small float arrays, calls an
 * import and unpacks the floats it wrote, so the order of the slots has to agree on both sides.
 * Build flattens the settings into one float list, turns a failed step number into a log line, and
 * creates a PortDetour on success.
 */
#include <emscripten.h>

#include <cfloat>
#include <string>

#include "engine/Log.h"
#include "engine/NavDetour.h"

// The browser's NavDetour: Recast/Detour's WebAssembly port, a module of its own that the page
// (or node) loads before the game and hands over as `globalThis.skiffNavPort` (web/NavPort.mjs).
// Each call crosses into JavaScript with plain numbers and pointers into our memory; the port does
// the same steps the desktop's linked library does.

// Build input: cellSize, cellHeight, agentHeight, waterHeight, waterMin (2), waterMax (2),
// agentRadius, maxAgents, maxAgentRadius, obstacle count, then per obstacle its shape, centre (2),
// half extents (2), radius, point count and points (2 each). Returns 0, or the failed step.
EM_JS(int, skiff_nav_build, (const float* input), { return globalThis.skiffNavPort.build(HEAPF32, input >> 2); });
EM_JS(int, skiff_nav_polygons, (), { return globalThis.skiffNavPort.polygons; });
// Takes no handle, as the other imports do not either: PortDetour objects all talk to the same
// port.
EM_JS(void, skiff_nav_free, (), { globalThis.skiffNavPort.free(); });
// Returns the polygon (0: none) and writes the point.
EM_JS(unsigned, skiff_nav_nearest, (const float* centerAndHalf, float* point),
      { return globalThis.skiffNavPort.findNearest(HEAPF32, centerAndHalf >> 2, point >> 2) >>> 0; });
// Pointers are byte addresses and the heap views count 4-byte elements, hence >> 2: address 4096
// is element 1024. JavaScript receives 32-bit integers as signed, and >>> 0 makes a reference with
// its top bit set positive again.
EM_JS(int, skiff_nav_path, (unsigned startRef, unsigned endRef, const float* fromTo, unsigned* polys, int max),
      { return globalThis.skiffNavPort.findPath(HEAPF32, HEAPU32, startRef >>> 0, endRef >>> 0, fromTo >> 2, polys >> 2, max); });
// The three floats are read as the position and overwritten with the closest point.
EM_JS(void, skiff_nav_closest, (unsigned ref, float* inOut),
      { globalThis.skiffNavPort.closestPointOnPoly(HEAPF32, ref >>> 0, inOut >> 2); });
EM_JS(int, skiff_nav_straight, (const float* fromTo, const unsigned* polys, int count, float* corners, int max),
      { return globalThis.skiffNavPort.straightPath(HEAPF32, HEAPU32, fromTo >> 2, polys >> 2, count, corners >> 2, max); });
// Writes t and the normal (4 floats).
EM_JS(void, skiff_nav_raycast, (unsigned startRef, const float* fromTo, float* out),
      { globalThis.skiffNavPort.raycast(HEAPF32, startRef >>> 0, fromTo >> 2, out >> 2); });
// Agent parameters: radius, height, maxAcceleration, maxSpeed, collisionQueryRange,
// pathOptimizationRange, updateFlags, obstacleAvoidanceType.
EM_JS(int, skiff_nav_add_agent, (const float* position, const float* params),
      { return globalThis.skiffNavPort.addAgent(HEAPF32, position >> 2, params >> 2); });
EM_JS(void, skiff_nav_remove_agent, (int index), { globalThis.skiffNavPort.removeAgent(index); });
EM_JS(void, skiff_nav_agent_params, (int index, const float* params),
      { globalThis.skiffNavPort.setAgentParams(HEAPF32, index, params >> 2); });
// The heap view is passed on each call because growing the memory replaces it; a view the port
// kept would go stale.
EM_JS(void, skiff_nav_move_target, (int index, unsigned ref, const float* position),
      { globalThis.skiffNavPort.requestMoveTarget(HEAPF32, index, ref >>> 0, position >> 2); });
EM_JS(void, skiff_nav_move_velocity, (int index, const float* velocity),
      { globalThis.skiffNavPort.requestMoveVelocity(HEAPF32, index, velocity >> 2); });
EM_JS(void, skiff_nav_update, (float dt), { globalThis.skiffNavPort.update(dt); });
// Writes position (3), velocity (3), target state, partial, neighbours, corners reach the end,
// end corner (3): 13 floats.
EM_JS(void, skiff_nav_agent, (int index, float* out), { globalThis.skiffNavPort.agent(HEAPF32, index, out >> 2); });
// Writes the length, exact (0 or 1) and the corridor's target (3).
EM_JS(void, skiff_nav_corridor, (int index, int maxCorners, float* out),
      { globalThis.skiffNavPort.measureCorridor(HEAPF32, index, maxCorners, out >> 2); });

namespace engine {

namespace {

// Fills 8 floats in the order the port reads them, as listed above skiff_nav_add_agent. The two
// 8-bit fields fit a float exactly.
void Params(const NavDetour::AgentParams& p, float* out) {
    out[0] = p.radius;
    out[1] = p.height;
    out[2] = p.maxAcceleration;
    out[3] = p.maxSpeed;
    out[4] = p.collisionQueryRange;
    out[5] = p.pathOptimizationRange;
    out[6] = p.updateFlags;
    out[7] = p.obstacleAvoidanceType;
}

// Holds no navigation data beyond the polygon count; the mesh and crowd live in the port, which
// the destructor tells to free them.
class PortDetour final : public NavDetour {
public:
    int polygons = 0;
    ~PortDetour() override { skiff_nav_free(); }

    int polygonCount() const override { return polygons; }

    bool FindNearest(const glm::vec3& center, const glm::vec3& halfExtents, std::uint32_t& ref,
                     glm::vec3& point) const override {
        const float in[6] = {center.x, center.y, center.z, halfExtents.x, halfExtents.y, halfExtents.z};
        float out[3];
        const unsigned found = skiff_nav_nearest(in, out);
        if (!found) return false;
        ref = found;
        point = {out[0], out[1], out[2]};
        return true;
    }
    int FindPath(std::uint32_t startRef, std::uint32_t endRef, const glm::vec3& from, const glm::vec3& to,
                 std::uint32_t* polys, int maxPolys) const override {
        const float fromTo[6] = {from.x, from.y, from.z, to.x, to.y, to.z};
        return skiff_nav_path(startRef, endRef, fromTo, polys, maxPolys);
    }
    glm::vec3 ClosestPointOnPoly(std::uint32_t ref, const glm::vec3& position) const override {
        float p[3] = {position.x, position.y, position.z};
        skiff_nav_closest(ref, p);
        return {p[0], p[1], p[2]};
    }
    int StraightPath(const glm::vec3& from, const glm::vec3& to, const std::uint32_t* polys, int count,
                     glm::vec3* corners, int maxCorners) const override {
        const float fromTo[6] = {from.x, from.y, from.z, to.x, to.y, to.z};
        // The port writes packed floats directly into the caller's vectors: corner i fills floats
        // 3i to 3i + 2. Padding in glm::vec3 would put the later corners in the wrong place.
        static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
        return skiff_nav_straight(fromTo, polys, count, &corners[0].x, maxCorners);
    }
    void Raycast(std::uint32_t startRef, const glm::vec3& from, const glm::vec3& to, float& t,
                 glm::vec3& normal) const override {
        const float fromTo[6] = {from.x, from.y, from.z, to.x, to.y, to.z};
        float out[4];
        skiff_nav_raycast(startRef, fromTo, out);
        t = out[0];
        normal = {out[1], out[2], out[3]};
    }
    int AddAgent(const glm::vec3& position, const AgentParams& params) override {
        float p[8];
        Params(params, p);
        return skiff_nav_add_agent(&position.x, p);
    }
    void RemoveAgent(int index) override { skiff_nav_remove_agent(index); }
    void SetAgentParams(int index, const AgentParams& params) override {
        float p[8];
        Params(params, p);
        skiff_nav_agent_params(index, p);
    }
    void RequestMoveTarget(int index, std::uint32_t ref, const glm::vec3& position) override {
        skiff_nav_move_target(index, ref, &position.x);
    }
    void RequestMoveVelocity(int index, const glm::vec3& velocity) override {
        skiff_nav_move_velocity(index, &velocity.x);
    }
    void Update(float dt) override { skiff_nav_update(dt); }
    AgentState Agent(int index) const override {
        // The whole state comes over in one call, with flags and counts as floats, so they are
        // converted back below.
        float o[13];
        skiff_nav_agent(index, o);
        AgentState s;
        s.position = {o[0], o[1], o[2]};
        s.velocity = {o[3], o[4], o[5]};
        // The port's number must follow the order of Target: None 0, Failed 1, Valid 2, Pending 3,
        // Velocity 4. Detour's three waiting states therefore have to be folded into 3 before they
        // get here.
        s.target = static_cast<Target>(static_cast<int>(o[6]));
        s.partial = o[7] != 0.0f;
        s.neighbours = static_cast<int>(o[8]);
        s.cornersReachEnd = o[9] != 0.0f;
        s.endCorner = {o[10], o[11], o[12]};
        return s;
    }
    float MeasureCorridor(int index, int maxCorners, bool& exact, glm::vec3& target) const override {
        float o[5];
        skiff_nav_corridor(index, maxCorners, o);
        exact = o[1] != 0.0f;
        target = {o[2], o[3], o[4]};
        return o[0];
    }
};

}  // namespace

// Flattens the settings, runs the build in the port and maps its step number to a log line. No
// PortDetour exists until the build has succeeded, so a failed one does not call skiff_nav_free.
std::unique_ptr<NavDetour> NavDetour::Build(const NavMeshBuildSettings& s, Log& log) {
    // The first 12 floats are fixed; the last of them, in[11], is the obstacle count and is raised
    // in the loop below.
    std::vector<float> in = {s.cellSize,
                             kCellHeight,
                             kAgentHeight,
                             s.waterHeight,
                             s.waterMin.x,
                             s.waterMin.y,
                             s.waterMax.x,
                             s.waterMax.y,
                             s.agentRadius,
                             static_cast<float>(s.maxAgents),
                             s.maxAgentRadius,
                             0.0f};
    for (const NavObstacle& o : s.obstacles) {
        if (o.shape == NavObstacle::Shape::Polygon && o.points.size() < 3) {
            log.Write("NavMeshSystem::Build: a polygon obstacle needs at least 3 points; it was left out");
            // Skipped before the count is raised, so the count matches the records that follow.
            continue;
        }
        in[11] += 1.0f;
        // A record is 7 floats plus 2 per point. A single triangle makes the list 12 + 7 + 6 = 25
        // floats long; a circle without points makes it 19. The shape goes over as its enum value,
        // so reordering NavObstacle::Shape changes what the port reads.
        in.insert(in.end(), {static_cast<float>(o.shape), o.center.x, o.center.y, o.halfExtents.x, o.halfExtents.y,
                             o.radius, static_cast<float>(o.points.size())});
        for (const glm::vec2& p : o.points) in.insert(in.end(), {p.x, p.y});
    }
    // The same words the desktop's build writes, by the step that failed.
    static const char* const kSteps[] = {
        "",
        "NavMeshSystem::Build: out of memory for the heightfield",
        "NavMeshSystem::Build: could not rasterize the water",
        "NavMeshSystem::Build: could not build the compact heightfield",
        "NavMeshSystem::Build: could not keep the agent radius from the edges",
        "NavMeshSystem::Build: could not build the distance field",
        "NavMeshSystem::Build: could not build the regions",
        "NavMeshSystem::Build: could not trace the outlines",
        ("NavMeshSystem::Build: no water is left to move on: the obstacles and the agent radius cover it; "
         "make the water larger or the agent radius smaller"),
        "NavMeshSystem::Build: could not build the polygons",
        "NavMeshSystem::Build: could not build the detail mesh",
        "NavMeshSystem::Build: no water is left to move on; make the water larger or the agent radius smaller",
        "NavMeshSystem::Build: the mesh has too many vertices for one tile; raise cellSize",
        "NavMeshSystem::Build: out of memory for the mesh",
        "NavMeshSystem::Build: out of memory for the mesh queries",
        "NavMeshSystem::Build: out of memory for the agents; lower maxAgents",
    };
    constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);
    // The pointer is taken after the last insert, since an insert may move the vector's storage.
    const int step = skiff_nav_build(in.data());
    if (step != 0) {
        // Step 8 logs that no water is left; a number outside the table, such as -1 or 16, gets
        // the general line.
        log.Write(step > 0 && step < kStepCount ? kSteps[step] : "NavMeshSystem::Build: the navigation port failed");
        return nullptr;
    }
    auto built = std::make_unique<PortDetour>();
    // Fetched once here, so polygonCount does not cross into JavaScript.
    built->polygons = skiff_nav_polygons();
    return built;
}

}  // namespace engine
