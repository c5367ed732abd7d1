#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/desktop/MeshData.h"

namespace engine {
class MeshLibrary;
}

namespace app {

/// The geometry the renderer draws for each mesh name a MeshRenderer can give: the engine's
/// procedural shapes ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"), the sea
/// ("Water", a finely cut 10 x 10 plane that the water shader moves), and custom meshes that the
/// front end registers by name (the game's raft pieces, turrets, crew...).
class MeshCatalog {
public:
    using Builder = std::function<MeshData()>;
    static constexpr const char* kWater = "Water";

    /// The shapes and the sea.
    MeshCatalog();

    /// Registers (or replaces) a custom mesh, built now. False for an empty name or one of the
    /// engine's shapes, whose sizes the engine's bounds depend on.
    bool Register(std::string_view name, const Builder& builder);
    /// The mesh of that name, or null; valid until that name is registered again.
    const MeshData* Find(std::string_view name) const;
    /// Grows each time `name` is (re)registered, so a renderer knows to upload it again; 0 when absent.
    std::uint32_t Revision(std::string_view name) const;

    /// Gives the engine the bounds of every mesh beyond its shapes, so renderer bounds and
    /// everything built on them (raft boxes, indicators) answer for the front end's meshes.
    void ExportBounds(engine::MeshLibrary& library) const;

    std::size_t size() const { return meshes_.size(); }

private:
    struct Entry {
        MeshData data;
        std::uint32_t revision = 0;
    };
    void Put(std::string_view name, MeshData data);

    std::map<std::string, Entry, std::less<>> meshes_;
    std::uint32_t revisions_ = 0;
};

}  // namespace app
