#include "raft/ColliderCreator.h"

#include "engine/BoxCollider.h"
#include "engine/CloneMap.h"
#include "engine/MeshRenderer.h"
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
}

void ColliderCreator::UpdateCollider() {
    if (!m_collider) CreateCollider();
    SetUpRaftParts(parts);
    SetUpNewColliderBounds();
}

void ColliderCreator::CreateCollider() {
    m_collider = &gameObject().AddComponent<engine::BoxCollider>();
}

void ColliderCreator::SetUpRaftParts(const std::vector<engine::GameObject*>& cells) {
    raftParts.clear();
    for (engine::GameObject* cell : cells)
        if (cell && cell->activeSelf()) raftParts.push_back(cell);
}

void ColliderCreator::SetUpNewColliderBounds() {
    if (raftParts.empty()) {
        services().log().Write("ColliderCreator: \"" + gameObject().name() +
                               "\" has no active cell in its parts; the box keeps its old size");
        return;
    }
    const glm::vec3 scale = transform().localScale();
    m_collider->SetSize({GetXBounds() / scale.x + kMargin, GetYBounds() / scale.y + kMargin,
                         GetZBounds() / scale.z + kMargin});
    m_collider->SetCenter({GetXCenter(), GetYCenter(), GetZCenter()});
    m_collider->SetTrigger(true);
}

engine::GameObject* ColliderCreator::ExtremePart(int axis, bool greatest) const {
    if (raftParts.empty()) return nullptr;
    engine::GameObject* best = raftParts.front();
    float bestValue = best->transform().position()[axis];
    for (std::size_t i = 1; i < raftParts.size(); ++i) {
        const float v = raftParts[i]->transform().position()[axis];
        if (greatest ? v > bestValue : v < bestValue) {
            best = raftParts[i];
            bestValue = v;
        }
    }
    return best;
}

float ColliderCreator::Extent(int axis) const {
    const engine::GameObject* maxPart = ExtremePart(axis, true);
    const engine::GameObject* minPart = ExtremePart(axis, false);
    if (!maxPart || !minPart) return 0.0f;
    return MeshBoundsOf(*maxPart).max()[axis] - MeshBoundsOf(*minPart).min()[axis];
}

float ColliderCreator::Center(int axis) const {
    const engine::GameObject* maxPart = ExtremePart(axis, true);
    const engine::GameObject* minPart = ExtremePart(axis, false);
    if (!maxPart || !minPart) return 0.0f;
    return (maxPart->transform().localPosition()[axis] + minPart->transform().localPosition()[axis]) * 0.5f;
}
