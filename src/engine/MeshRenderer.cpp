/*
 * Looks up a renderer's mesh by name in the runtime's mesh library and derives its bounds from it.
 * Resolve caches the pointer once a mesh is found; SetMesh clears that cache, and localBounds and
 * bounds both go through it.
 */
#include "engine/MeshRenderer.h"

#include "engine/AnimationSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"

namespace engine {

void MeshRenderer::SetMesh(std::string name) {
    mesh_ = std::move(name);
    // Cleared before Resolve, which would otherwise return the mesh of the old name.
    resolved_ = nullptr;
    if (Resolve() == nullptr && !mesh_.empty())
        services().log().Write("MeshRenderer: \"" + gameObject().name() + "\" names the mesh \"" + mesh_ +
                               "\", which is neither a procedural shape nor registered; register it in "
                               "runtime().animation().meshes() first");
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

const Mesh* MeshRenderer::Resolve() const {
    // A name registered after it was first asked for is picked up on a later call.
    if (!resolved_) resolved_ = runtime().animation().meshes().Find(mesh_);
    return resolved_;
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* m = Resolve();
    return m ? m->bounds() : Bounds{};
}

Bounds MeshRenderer::bounds() const {
    const Bounds local = localBounds();
    const glm::mat4 world = transform().localToWorldMatrix();
    const glm::vec3 mn = local.min(), mx = local.max();
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max or min on x, y and z: i = 5 is (mx.x, mn.y, mx.z).
        const glm::vec3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        const glm::vec3 p = glm::vec3(world * glm::vec4(corner, 1.0f));
        // The first corner replaces the zeros, which would otherwise stretch the box to the
        // origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
