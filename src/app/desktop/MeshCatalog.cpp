#include "app/desktop/MeshCatalog.h"

#include "engine/Mesh.h"
#include "engine/MeshLibrary.h"

namespace app {

MeshCatalog::MeshCatalog() {
    Put("Cube", MeshData::Cube());
    Put("Sphere", MeshData::Sphere());
    Put("Cylinder", MeshData::Cylinder());
    Put("Capsule", MeshData::Capsule());
    Put("Plane", MeshData::Plane());
    Put("Quad", MeshData::Quad());
    // Fine enough for the waves to bend it smoothly at the sizes scenes scale it to.
    Put(kWater, MeshData::Plane(40));
}

bool MeshCatalog::Register(std::string_view name, const Builder& builder) {
    if (name.empty() || engine::Mesh::IsPrimitive(name) || !builder) return false;
    Put(name, builder());
    return true;
}

void MeshCatalog::Put(std::string_view name, MeshData data) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) it = meshes_.emplace(std::string(name), Entry{}).first;
    it->second.data = std::move(data);
    it->second.revision = ++revisions_;
}

const MeshData* MeshCatalog::Find(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second.data;
}

std::uint32_t MeshCatalog::Revision(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? 0 : it->second.revision;
}

void MeshCatalog::ExportBounds(engine::MeshLibrary& library) const {
    for (const auto& [name, entry] : meshes_)
        if (!engine::Mesh::IsPrimitive(name)) library.Register(name, entry.data.bounds());
}

}  // namespace app
