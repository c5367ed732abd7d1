/*
 * Fits one trigger box to a raft's active cells. An update makes the box if it is missing,
 * collects the active cells, finds the outermost ones on each axis and derives the box's size and
 * center from them; the agent's radius then follows the size. The extents, centers and extreme
 * cells read the collected list, so after a cell is switched on or off they stay outdated until
 * the next update.
 */
#include "raft/ColliderCreator.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/CloneMap.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/Runtime.h"

namespace {

// The world box of the mesh on the cell's first child; a cell without one counts as a point.
engine::Bounds MeshBoundsOf(const engine::GameObject& cell) {
    if (cell.childCount() > 0)
        if (const auto* renderer = cell.GetChild(0).GetComponent<engine::MeshRenderer>())
            return renderer->bounds();
    return engine::Bounds{cell.transform().position(), glm::vec3(0.0f)};
}

}  // namespace

void ColliderCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(parts);
    map.RemapAll(raftParts);
    m_collider = map.Remap(m_collider);
    m_navMeshAgent = map.Remap(m_navMeshAgent);
}

void ColliderCreator::OnSceneBuilt() {
    raftParts.reserve(parts.size());
    if (!m_collider) CreateCollider();
}

void ColliderCreator::UpdateCollider() {
    if (!m_collider) CreateCollider();
    SetUpRaftParts(parts);
    SetUpNewColliderBounds();
}

// Adds a box without looking for an existing one, so callers test `m_collider` first.
void ColliderCreator::CreateCollider() {
    m_collider = &gameObject().AddComponent<engine::BoxCollider>();
}

void ColliderCreator::SetUpRaftParts(const std::vector<engine::GameObject*>& cells) {
    // Clearing keeps the vector's capacity, so the room reserved earlier serves each refit.
    raftParts.clear();
    for (engine::GameObject* cell : cells)
        if (cell && cell->activeSelf()) raftParts.push_back(cell);
}

void ColliderCreator::SetUpNewColliderBounds() {
    // Leaves before anything is changed: center, trigger flag and agent radius keep their values
    // too.
    if (raftParts.empty()) {
        services().log().Write("ColliderCreator: \"" + gameObject().name() +
                               "\" has no active cell in its parts; the box keeps its old size");
        return;
    }
    const Extremes e = FindExtremes();
    // Extents are measured in world units, so they are divided by the scale, which must not be
    // zero on any axis. The margin comes after the division: extent 6 at scale 2 gives 3 + 0.5 =
    // 3.5.
    const glm::vec3 scale = transform().localScale();
    m_collider->SetSize({Extent(0, e) / scale.x + kMargin, Extent(1, e) / scale.y + kMargin,
                         Extent(2, e) / scale.z + kMargin});
    m_collider->SetCenter({Center(0, e), Center(1, e), Center(2, e)});
    m_collider->SetTrigger(true);
    // Reads the size just set, so it must come after SetSize. A size of 1.2 gives radius 1.2,
    // while 3.5 is cut to 1.7.
    if (m_navMeshAgent) m_navMeshAgent->SetRadius(std::clamp(m_collider->size().x, 0.0f, kMaxAgentRadius));
}

// Each axis keeps its first cell until a strictly greater (or smaller) coordinate comes.
ColliderCreator::Extremes ColliderCreator::FindExtremes() const {
    // Starts with null cells, which Extent and Center turn into 0 when the list is empty.
    Extremes e;
    if (raftParts.empty()) return e;
    glm::vec3 hi = raftParts.front()->transform().position(), lo = hi;
    // The first cell starts as both extremes on every axis, so a lone cell yields its own mesh
    // size.
    e.max.fill(raftParts.front());
    e.min.fill(raftParts.front());
    for (std::size_t i = 1; i < raftParts.size(); ++i) {
        const glm::vec3 p = raftParts[i]->transform().position();
        for (int axis = 0; axis < 3; ++axis) {
            if (p[axis] > hi[axis]) {
                hi[axis] = p[axis];
                e.max[static_cast<std::size_t>(axis)] = raftParts[i];
            }
            if (p[axis] < lo[axis]) {
                lo[axis] = p[axis];
                e.min[static_cast<std::size_t>(axis)] = raftParts[i];
            }
        }
    }
    return e;
}

float ColliderCreator::Extent(int axis, const Extremes& e) {
    const engine::GameObject* maxPart = e.max[static_cast<std::size_t>(axis)];
    const engine::GameObject* minPart = e.min[static_cast<std::size_t>(axis)];
    if (!maxPart || !minPart) return 0.0f;
    // Measures to the outer mesh faces, not between cell positions: cells at 0 and 4 with centered
    // meshes 2 wide give 5 - (-1) = 6.
    return MeshBoundsOf(*maxPart).max()[axis] - MeshBoundsOf(*minPart).min()[axis];
}

float ColliderCreator::Center(int axis, const Extremes& e) {
    const engine::GameObject* maxPart = e.max[static_cast<std::size_t>(axis)];
    const engine::GameObject* minPart = e.min[static_cast<std::size_t>(axis)];
    if (!maxPart || !minPart) return 0.0f;
    // Uses the cells' local positions, not their meshes: -1 and 3 give 1.
    return (maxPart->transform().localPosition()[axis] + minPart->transform().localPosition()[axis]) * 0.5f;
}
