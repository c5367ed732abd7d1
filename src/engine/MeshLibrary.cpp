/*
 * Keeps meshes in a map by name, filled with the procedural shapes at construction and then
 * extended or updated through Register.
 */
#include "engine/MeshLibrary.h"

namespace engine {

MeshLibrary::MeshLibrary() {
    for (const char* name : {"Cube", "Cylinder", "Capsule", "Sphere", "Plane", "Quad"}) {
        const Mesh* shape = Mesh::Primitive(name);
        meshes_.emplace(shape->name(), *shape);
    }
}

bool MeshLibrary::Register(std::string_view name, const Bounds& localBounds) {
    if (name.empty() || Mesh::IsPrimitive(name)) return false;
    auto it = meshes_.find(name);
    if (it != meshes_.end()) {
        // Changing the entry in place keeps its address, which renderers cache after a successful
        // lookup.
        it->second.SetBounds(localBounds);
        return true;
    }
    std::string key(name);
    meshes_.emplace(key, Mesh(key, localBounds));
    return true;
}

const Mesh* MeshLibrary::Find(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

}  // namespace engine
