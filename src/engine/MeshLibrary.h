#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Mesh.h"

namespace engine {

/// The meshes renderers can name: the procedural shapes ("Cube", "Cylinder", "Capsule",
/// "Sphere", "Plane", "Quad") and custom meshes registered by the front end or scene code.
/// One per runtime (runtime().animation().meshes()). Entries are never removed, so a pointer
/// from Find stays valid for the life of the runtime and sees later re-registrations.
class MeshLibrary {
public:
    MeshLibrary();

    /// Registers a custom mesh, or updates the bounds of one registered before. False when
    /// the name is empty or is one of the procedural shapes, which cannot be replaced.
    bool Register(std::string_view name, const Bounds& localBounds);
    /// The mesh of that name, or null.
    const Mesh* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::map<std::string, Mesh, std::less<>> meshes_;
};

}  // namespace engine
