#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class BoxCollider;
class CloneMap;
class GameObject;
class NavMeshAgent;
}  // namespace engine

/// Keeps a raft's one trigger box around all of its active cells. It refits the box only when
/// asked (at start and after growth), never per frame.
class ColliderCreator final : public engine::Behaviour<ColliderCreator> {
public:
    /// Margin added to the box on each axis, in the box's local units.
    static constexpr float kMargin = 0.5f;
    /// Largest radius the navigation agent of an enemy raft gets from its box.
    static constexpr float kMaxAgentRadius = 1.7f;

    /// Every cell of the raft template, active or not, in a fixed order (ties keep the earlier).
    std::vector<engine::GameObject*> parts;
    /// The raft's box; added to this object by the first update when the scene has none.
    engine::BoxCollider* m_collider = nullptr;
    /// An enemy raft's navigation agent, whose radius follows the box's x size; none on the player's raft.
    engine::NavMeshAgent* m_navMeshAgent = nullptr;
    /// Working list: the active entries of `parts`, in order, as of the last update.
    std::vector<engine::GameObject*> raftParts;

    /// Room for every cell in the working list, so that refits allocate nothing.
    void Awake() override { raftParts.reserve(parts.size()); }
    /// The same room, and the box made, when the scene is built: a pooled raft wakes in play.
    void OnSceneBuilt() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Refits the box to the active cells, makes it a trigger and sizes the navigation agent.
    void UpdateCollider();
    void CreateCollider();
    void SetUpRaftParts(const std::vector<engine::GameObject*>& cells);
    void SetUpNewColliderBounds();

    /// World extent of the active cells' meshes along an axis: the max side of the extreme
    /// cell's mesh minus the min side of the opposite extreme cell's mesh.
    float GetXBounds() const { return Extent(0, FindExtremes()); }
    float GetYBounds() const { return Extent(1, FindExtremes()); }
    float GetZBounds() const { return Extent(2, FindExtremes()); }
    /// Midpoint of the two extreme cells' local positions along an axis.
    float GetXCenter() const { return Center(0, FindExtremes()); }
    float GetYCenter() const { return Center(1, FindExtremes()); }
    float GetZCenter() const { return Center(2, FindExtremes()); }
    /// The active cell with the greatest (least) world coordinate; ties keep the earlier.
    engine::GameObject* GetXMaxPart() const { return FindExtremes().max[0]; }
    engine::GameObject* GetXMinPart() const { return FindExtremes().min[0]; }
    engine::GameObject* GetYMaxPart() const { return FindExtremes().max[1]; }
    engine::GameObject* GetYMinPart() const { return FindExtremes().min[1]; }
    engine::GameObject* GetZMaxPart() const { return FindExtremes().max[2]; }
    engine::GameObject* GetZMinPart() const { return FindExtremes().min[2]; }

private:
    /// The extreme cells of all three axes, found in one pass over the working list.
    struct Extremes {
        std::array<engine::GameObject*, 3> max{};
        std::array<engine::GameObject*, 3> min{};
    };
    Extremes FindExtremes() const;
    static float Extent(int axis, const Extremes& e);
    static float Center(int axis, const Extremes& e);
};
