#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class Mesh;

/// Draws a named mesh with a list of shared materials at its object's transform. A disabled
/// renderer (or one on an inactive object) is not drawn; its bounds still answer.
class MeshRenderer final : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string mesh, std::vector<std::shared_ptr<Material>> materials = {})
        : mesh_(std::move(mesh)), materials_(std::move(materials)) {}
    MeshRenderer(const MeshRenderer& o) : Behaviour(o), mesh_(o.mesh_), materials_(o.materials_) {}

    /// The mesh's name in the runtime's mesh library (procedural shape or registered).
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string name);

    /// The materials, shared with every other renderer that lists them.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    /// Replaces the whole list.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }
    /// The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const {
        return materials_.empty() ? nullptr : materials_.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// The mesh's bounds in the object's own space; empty at the origin for an unknown mesh.
    Bounds localBounds() const;
    /// The world-space box around the mesh: the eight corners of its local box taken through
    /// the object's world transform (position, rotation and scale of the whole parent chain).
    Bounds bounds() const;

private:
    const Mesh* Resolve() const;

    std::string mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    mutable const Mesh* resolved_ = nullptr;
};

}  // namespace engine
