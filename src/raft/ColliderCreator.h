#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class BoxCollider;
class CloneMap;
class GameObject;
}  // namespace engine

/// Keeps a raft's one trigger box around all of its active cells. It refits the box only when
/// asked (at start and after growth), never per frame.
class ColliderCreator final : public engine::Behaviour<ColliderCreator> {
public:
    /// Margin added to the box on each axis, in the box's local units.
    static constexpr float kMargin = 0.5f;

    /// Every cell of the raft template, active or not, in a fixed order (ties keep the earlier).
    std::vector<engine::GameObject*> parts;
    /// The raft's box; added to this object by the first update when the scene has none.
    engine::BoxCollider* m_collider = nullptr;
    /// Working list: the active entries of `parts`, in order, as of the last update.
    std::vector<engine::GameObject*> raftParts;

    /// Room for every cell in the working list, so that refits allocate nothing.
    void Awake() override { raftParts.reserve(parts.size()); }
    void OnCloned(const engine::CloneMap& map) override;

    /// Refits the box to the active cells and makes it a trigger.
    void UpdateCollider();
    void CreateCollider();
    void SetUpRaftParts(const std::vector<engine::GameObject*>& cells);
    void SetUpNewColliderBounds();

    /// World extent of the active cells' meshes along an axis: the max side of the extreme
    /// cell's mesh minus the min side of the opposite extreme cell's mesh.
    float GetXBounds() const { return Extent(0); }
    float GetYBounds() const { return Extent(1); }
    float GetZBounds() const { return Extent(2); }
    /// Midpoint of the two extreme cells' local positions along an axis.
    float GetXCenter() const { return Center(0); }
    float GetYCenter() const { return Center(1); }
    float GetZCenter() const { return Center(2); }
    /// The active cell with the greatest (least) world coordinate; ties keep the earlier.
    engine::GameObject* GetXMaxPart() const { return ExtremePart(0, true); }
    engine::GameObject* GetXMinPart() const { return ExtremePart(0, false); }
    engine::GameObject* GetYMaxPart() const { return ExtremePart(1, true); }
    engine::GameObject* GetYMinPart() const { return ExtremePart(1, false); }
    engine::GameObject* GetZMaxPart() const { return ExtremePart(2, true); }
    engine::GameObject* GetZMinPart() const { return ExtremePart(2, false); }

private:
    engine::GameObject* ExtremePart(int axis, bool greatest) const;
    float Extent(int axis) const;
    float Center(int axis) const;
};
