// The game's navigation in the browser: Recast/Detour's WebAssembly port (npm
// @recast-navigation/wasm), driven step for step as the desktop drives the linked library
// (src/engine/NavDetour.cpp). The game module calls these methods through
// src/engine/NavDetourPort.cpp with offsets into its own memory (`heap`, `at`).
//
// One mesh, query and crowd at a time: a new build replaces the last.

const RC_NULL_AREA = 0;
const RC_WALKABLE_AREA = 63;
const DT_VERTS_PER_POLYGON = 6;
const QUERY_NODES = 2048;
const WATER_FLAG = 1;
const DT_FAILURE = 0x80000000;
const DT_STRAIGHTPATH_END = 2;
const MAX_STRAIGHT = 256;
// Our NavDetour::Target numbering.
const TARGET = { none: 0, failed: 1, valid: 2, pending: 3, velocity: 4 };

// Where Detour keeps an agent's fields the port has no getter for (a 32-bit build of
// dtCrowdAgent: active, state, partial, then the path corridor's position, target, path and
// its length). Checked against the getters on every build.
const AGENT_PARTIAL = 2;
const CORRIDOR_POS = 4;
const CORRIDOR_TARGET = 16;
const CORRIDOR_PATH = 28;
const CORRIDOR_NPATH = 32;
const CORRIDOR_MAXPATH = 36;
const CROWD_MAX_PATH = 256;

export class NavPort {
  constructor(raw) {
    this.R = raw;
    this.recast = new raw.Recast();
    this.builder = new raw.DetourNavMeshBuilder();
    this.filter = new raw.dtQueryFilter();
    this.polygons = 0;
    this.mesh = null;
    this.query = null;
    this.crowd = null;
    // Kept for every call, so that a steady frame makes no new port objects.
    this.ref = new raw.UnsignedIntRef();
    this.point = new raw.Vec3();
    this.over = new raw.BoolRef();
    this.path = new raw.UnsignedIntArray();
    this.polys = new raw.UnsignedIntArray();
    this.straight = new raw.FloatArray();
    this.straightFlags = new raw.UnsignedCharArray();
    this.straightRefs = new raw.UnsignedIntArray();
    this.count = new raw.IntRef();
    this.hit = new raw.dtRaycastHit();
    this.params = new raw.dtCrowdAgentParams();
  }

  free() {
    const R = this.R;
    if (this.crowd) R.destroy(this.crowd);
    if (this.query) this.query.destroy();
    if (this.mesh) this.mesh.destroy();
    this.crowd = this.query = this.mesh = null;
    this.polygons = 0;
  }

  // Returns 0, or the number of the step that failed (NavDetourPort.cpp names them).
  build(heap, at) {
    this.free();
    const R = this.R;
    const rc = this.recast;
    const f = (i) => heap[at + i];
    const cs = f(0), ch = f(1), agentHeight = f(2), y = f(3);
    const waterMin = [f(4), f(5)], waterMax = [f(6), f(7)];
    const agentRadius = f(8), maxAgents = f(9), maxAgentRadius = f(10), obstacleCount = f(11);
    const bmin = [waterMin[0] - 2 * cs, y - 1, waterMin[1] - 2 * cs];
    const bmax = [waterMax[0] + 2 * cs, y + agentHeight + 1, waterMax[1] + 2 * cs];
    const grid = rc.calcGridSize(bmin, bmax, cs);
    const ctx = new R.rcContext();
    const made = [];
    const keep = (o) => (made.push(o), o);
    try {
      const solid = rc.allocHeightfield();
      if (!rc.createHeightfield(ctx, solid, grid.get_width(), grid.get_height(), bmin, bmax, cs, ch)) {
        rc.freeHeightfield(solid);
        return 1;
      }
      const verts = keep(new R.FloatArray());
      verts.copy([waterMin[0], y, waterMin[1], waterMax[0], y, waterMin[1], waterMax[0], y, waterMax[1],
                  waterMin[0], y, waterMax[1]], 12);
      const tris = keep(new R.IntArray());
      tris.copy([0, 2, 1, 0, 3, 2], 6);
      const areas = keep(new R.UnsignedCharArray());
      areas.copy([RC_WALKABLE_AREA, RC_WALKABLE_AREA], 2);
      if (!rc.rasterizeTriangles(ctx, verts, 4, tris, areas, 2, solid, 1)) {
        rc.freeHeightfield(solid);
        return 2;
      }
      const walkableHeight = Math.ceil(agentHeight / ch);
      const walkableClimb = Math.floor(0.5 / ch);
      const chf = rc.allocCompactHeightfield();
      const compact = rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, solid, chf);
      rc.freeHeightfield(solid);
      if (!compact) {
        rc.freeCompactHeightfield(chf);
        return 3;
      }
      // Obstacles are cut out before the erosion, so that agents keep their radius from them too.
      let o = at + 12;
      for (let i = 0; i < obstacleCount; ++i) {
        const shape = heap[o], cx = heap[o + 1], cz = heap[o + 2], hx = heap[o + 3], hz = heap[o + 4];
        const radius = heap[o + 5], points = heap[o + 6];
        if (shape === 0) {
          rc.markBoxArea(ctx, [cx - hx, y - 1, cz - hz], [cx + hx, y + 1, cz + hz], RC_NULL_AREA, chf);
        } else if (shape === 1) {
          rc.markCylinderArea(ctx, [cx, y - 1, cz], radius, 2, RC_NULL_AREA, chf);
        } else {
          const outline = [];
          for (let p = 0; p < points; ++p) outline.push(heap[o + 7 + 2 * p], y, heap[o + 8 + 2 * p]);
          const polygon = keep(new R.FloatArray());
          polygon.copy(outline, outline.length);
          rc.markConvexPolyArea(ctx, polygon, points, y - 1, y + 1, RC_NULL_AREA, chf);
        }
        o += 7 + 2 * points;
      }
      const radiusCells = Math.ceil(Math.max(agentRadius, 0) / cs);
      const fail = (step) => {
        rc.freeCompactHeightfield(chf);
        return step;
      };
      if (radiusCells > 0 && !rc.erodeWalkableArea(ctx, radiusCells, chf)) return fail(4);
      if (!rc.buildDistanceField(ctx, chf)) return fail(5);
      if (!rc.buildRegions(ctx, chf, 0, 8 * 8, 20 * 20)) return fail(6);
      const contours = rc.allocContourSet();
      const maxEdgeCells = Math.trunc(12 / cs);
      if (!rc.buildContours(ctx, chf, 1.3, maxEdgeCells, contours, R.RC_CONTOUR_TESS_WALL_EDGES)) {
        rc.freeContourSet(contours);
        return fail(7);
      }
      if (contours.get_nconts() === 0) {
        rc.freeContourSet(contours);
        return fail(8);
      }
      const polyMesh = rc.allocPolyMesh();
      const detail = rc.allocPolyMeshDetail();
      const done = (step) => {
        rc.freePolyMesh(polyMesh);
        rc.freePolyMeshDetail(detail);
        return step;
      };
      const built = rc.buildPolyMesh(ctx, contours, DT_VERTS_PER_POLYGON, polyMesh);
      rc.freeContourSet(contours);
      if (!built) return fail(done(9));
      const detailed = rc.buildPolyMeshDetail(ctx, polyMesh, chf, cs * 6, ch, detail);
      rc.freeCompactHeightfield(chf);
      if (!detailed) return done(10);
      const npolys = polyMesh.get_npolys();
      if (npolys === 0) return done(11);
      // The default query filter passes only polygons with a flag set.
      for (let i = 0; i < npolys; ++i)
        polyMesh.set_flags(i, polyMesh.get_areas(i) === RC_WALKABLE_AREA ? WATER_FLAG : 0);

      const params = keep(new R.dtNavMeshCreateParams());
      this.builder.setPolyMeshCreateParams(params, polyMesh);
      this.builder.setPolyMeshDetailCreateParams(params, detail);
      params.set_walkableHeight(agentHeight);
      params.set_walkableRadius(Math.max(agentRadius, 0));
      params.set_walkableClimb(walkableClimb * ch);
      params.set_cs(cs);
      params.set_ch(ch);
      params.set_buildBvTree(true);
      const data = this.builder.createNavMeshData(params);
      if (!data.get_success()) return done(12);
      const mesh = new R.NavMesh();
      if (!mesh.initSolo(data.get_navMeshData())) {
        mesh.destroy();
        return done(13);
      }
      const query = new R.NavMeshQuery();
      if (query.init(mesh, QUERY_NODES) & DT_FAILURE) {
        query.destroy();
        mesh.destroy();
        return done(14);
      }
      const crowd = new R.dtCrowd();
      if (!crowd.init(maxAgents, maxAgentRadius, mesh.getNavMesh())) {
        R.destroy(crowd);
        query.destroy();
        mesh.destroy();
        return done(15);
      }
      setAvoidancePresets(crowd);
      done(0);
      this.mesh = mesh;
      this.query = query;
      this.crowd = crowd;
      this.polygons = npolys;
      this.checkAgentLayout([(waterMin[0] + waterMax[0]) / 2, y, (waterMin[1] + waterMax[1]) / 2],
                            [(waterMax[0] - waterMin[0]) / 2 + cs, 2, (waterMax[1] - waterMin[1]) / 2 + cs]);
      return 0;
    } finally {
      for (const m of made) R.destroy(m);
      R.destroy(ctx);
      R.destroy(grid);
    }
  }

  // The fields read by address must be where this build reads them: an agent placed on the
  // mesh has its corridor at its position, with room for the crowd's path length.
  checkAgentLayout(center, half) {
    const probe = this.findNearestAt(center, half);
    if (!probe) return;
    const index = this.crowd.addAgent(probe, this.params);
    if (index < 0) return;
    const agent = this.crowd.getAgent(index);
    const base = this.R.getPointer(agent);
    const F = this.R.HEAPF32, I = this.R.HEAP32;
    const ok = I[(base + CORRIDOR_MAXPATH) >> 2] === CROWD_MAX_PATH &&
               [0, 1, 2].every((k) => F[(base + CORRIDOR_POS) / 4 + k] === agent.get_npos(k));
    this.crowd.removeAgent(index);
    if (!ok) throw new Error("NavPort: this navigation port keeps its agents in another layout than the one it is read by");
  }

  findNearestAt(center, half) {
    this.query.findNearestPoly(center, half, this.filter, this.ref, this.point, this.over);
    const ref = this.ref.get_value();
    return ref ? [this.point.get_x(), this.point.get_y(), this.point.get_z()] : null;
  }

  findNearest(heap, at, out) {
    const found = this.findNearestAt([heap[at], heap[at + 1], heap[at + 2]], [heap[at + 3], heap[at + 4], heap[at + 5]]);
    if (!found) return 0;
    heap.set(found, out);
    return this.ref.get_value();
  }

  findPath(heap, heapU32, startRef, endRef, at, out, max) {
    const status = this.query.findPath(startRef, endRef, [heap[at], heap[at + 1], heap[at + 2]],
                                       [heap[at + 3], heap[at + 4], heap[at + 5]], this.filter, this.path, max);
    if (status & DT_FAILURE) return 0;
    const n = Math.min(this.path.get_size(), max);
    for (let i = 0; i < n; ++i) heapU32[out + i] = this.path.get(i);
    return n;
  }

  closestPointOnPoly(heap, ref, at) {
    this.query.closestPointOnPoly(ref, [heap[at], heap[at + 1], heap[at + 2]], this.point, this.over);
    heap[at] = this.point.get_x();
    heap[at + 1] = this.point.get_y();
    heap[at + 2] = this.point.get_z();
  }

  straightThrough(from, to, max) {
    this.query.findStraightPath(from, to, this.polys, this.straight, this.straightFlags, this.straightRefs,
                                this.count, Math.min(max, MAX_STRAIGHT), 0);
    return this.count.get_value();
  }

  straightPath(heap, heapU32, at, polys, count, out, max) {
    this.polys.copy(heapU32.subarray(polys, polys + count), count);
    const n = this.straightThrough([heap[at], heap[at + 1], heap[at + 2]], [heap[at + 3], heap[at + 4], heap[at + 5]], max);
    for (let i = 0; i < 3 * n; ++i) heap[out + i] = this.straight.get(i);
    return n;
  }

  raycast(heap, startRef, at, out) {
    this.query.raycast(startRef, [heap[at], heap[at + 1], heap[at + 2]], [heap[at + 3], heap[at + 4], heap[at + 5]],
                       this.filter, 0, this.hit, 0);
    heap[out] = this.hit.get_t();
    for (let k = 0; k < 3; ++k) heap[out + 1 + k] = this.hit.get_hitNormal(k);
  }

  agentParams(heap, at) {
    const p = this.params;
    p.set_radius(heap[at]);
    p.set_height(heap[at + 1]);
    p.set_maxAcceleration(heap[at + 2]);
    p.set_maxSpeed(heap[at + 3]);
    p.set_collisionQueryRange(heap[at + 4]);
    p.set_pathOptimizationRange(heap[at + 5]);
    p.set_separationWeight(0);
    p.set_updateFlags(heap[at + 6]);
    p.set_obstacleAvoidanceType(heap[at + 7]);
    p.set_queryFilterType(0);
    return p;
  }

  addAgent(heap, position, params) {
    return this.crowd.addAgent([heap[position], heap[position + 1], heap[position + 2]], this.agentParams(heap, params));
  }
  removeAgent(index) { this.crowd.removeAgent(index); }
  setAgentParams(heap, index, params) { this.crowd.updateAgentParameters(index, this.agentParams(heap, params)); }
  requestMoveTarget(heap, index, ref, at) { this.crowd.requestMoveTarget(index, ref, [heap[at], heap[at + 1], heap[at + 2]]); }
  requestMoveVelocity(heap, index, at) { this.crowd.requestMoveVelocity(index, [heap[at], heap[at + 1], heap[at + 2]]); }
  update(dt) { this.crowd.update(dt, null); }

  agent(heap, index, out) {
    const R = this.R;
    const a = this.crowd.getAgent(index);
    for (let k = 0; k < 3; ++k) {
      heap[out + k] = a.get_npos(k);
      heap[out + 3 + k] = a.get_vel(k);
    }
    const state = a.get_targetState();
    heap[out + 6] = state === R.DT_CROWDAGENT_TARGET_NONE ? TARGET.none
                  : state === R.DT_CROWDAGENT_TARGET_VALID ? TARGET.valid
                  : state === R.DT_CROWDAGENT_TARGET_VELOCITY ? TARGET.velocity
                  : state === R.DT_CROWDAGENT_TARGET_REQUESTING || state === R.DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    state === R.DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ? TARGET.pending
                  : TARGET.failed;
    heap[out + 7] = R.HEAPU8[R.getPointer(a) + AGENT_PARTIAL] ? 1 : 0;
    heap[out + 8] = a.get_nneis();
    const n = a.get_ncorners();
    const end = n > 0 && (a.get_cornerFlags(n - 1) & DT_STRAIGHTPATH_END) !== 0;
    heap[out + 9] = end ? 1 : 0;
    for (let k = 0; k < 3; ++k) heap[out + 10 + k] = end ? a.get_cornerVerts((n - 1) * 3 + k) : 0;
  }

  measureCorridor(heap, index, maxCorners, out) {
    const R = this.R;
    const base = R.getPointer(this.crowd.getAgent(index));
    const F = R.HEAPF32;
    const pos = [F[(base + CORRIDOR_POS) >> 2], F[(base + CORRIDOR_POS + 4) >> 2], F[(base + CORRIDOR_POS + 8) >> 2]];
    const target = [F[(base + CORRIDOR_TARGET) >> 2], F[(base + CORRIDOR_TARGET + 4) >> 2], F[(base + CORRIDOR_TARGET + 8) >> 2]];
    const path = R.HEAPU32[(base + CORRIDOR_PATH) >> 2];
    const npath = R.HEAP32[(base + CORRIDOR_NPATH) >> 2];
    this.polys.copy(R.HEAPU32.subarray(path >> 2, (path >> 2) + npath), npath);
    const n = this.straightThrough(pos, target, maxCorners);
    const d2 = (a, b) => Math.hypot(Math.fround(a[0] - b[0]), Math.fround(a[2] - b[2]));
    let sum = 0;
    let previous = pos;
    for (let i = 0; i < n; ++i) {
      const corner = [this.straight.get(3 * i), this.straight.get(3 * i + 1), this.straight.get(3 * i + 2)];
      sum = Math.fround(sum + Math.fround(d2(previous, corner)));
      previous = corner;
    }
    const exact = n > 0 && (this.straightFlags.get(n - 1) & DT_STRAIGHTPATH_END) !== 0;
    if (!exact) sum = Math.fround(sum + Math.fround(d2(previous, target)));
    heap[out] = sum;
    heap[out + 1] = exact ? 1 : 0;
    heap.set(target, out + 2);
  }
}

// The crowd's avoidance presets, by NavAvoidance - 1 (Low, Medium, Good, High).
function setAvoidancePresets(crowd) {
  const presets = [[5, 2, 1], [5, 2, 2], [7, 2, 3], [7, 3, 3]];
  for (let i = 0; i < 4; ++i) {
    const p = crowd.getObstacleAvoidanceParams(i);
    p.set_velBias(0.5);
    p.set_adaptiveDivs(presets[i][0]);
    p.set_adaptiveRings(presets[i][1]);
    p.set_adaptiveDepth(presets[i][2]);
    crowd.setObstacleAvoidanceParams(i, p);
  }
}

// Loads the port and installs it where the game module looks for it.
export async function installNavPort(load) {
  const raw = await load();
  globalThis.skiffNavPort = new NavPort(raw);
  return globalThis.skiffNavPort;
}
