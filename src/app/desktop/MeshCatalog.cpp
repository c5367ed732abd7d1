/*
 * Keeps the geometry drawn under each mesh name, with the bookkeeping a renderer needs to notice
 * changes. The constructor and Register both go through Put, which stores the mesh, stamps it from
 * one shared counter and reads pose and frame marks out of the name itself. The lookups only read
 * these maps, and motions are kept apart from meshes, so either may be set first for a name.
 */
#include "app/desktop/MeshCatalog.h"

#include <algorithm>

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
    // The checks come before the builder runs, so a refused call leaves the maps and the counter
    // as they were.
    if (name.empty() || engine::Mesh::IsPrimitive(name) || !builder) return false;
    Put(name, builder());
    return true;
}

void MeshCatalog::Put(std::string_view name, MeshData data) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) it = meshes_.emplace(std::string(name), Entry{}).first;
    it->second.data = std::move(data);
    // The counter is raised before it is stored, so revisions start at 1 and 0 stays free to mean
    // an absent name.
    it->second.revision = ++revisions_;
    if (const auto at = name.find('@'); at != std::string_view::npos && at > 0) {
        const std::string_view base = name.substr(0, at);
        if (posed_.find(base) == posed_.end()) posed_.emplace(base);
    }
    // "<pose>#<k>" is frame k of its pose.
    if (const auto hash = name.rfind('#'); hash != std::string_view::npos && hash + 1 < name.size()) {
        int k = 0;
        for (char c : name.substr(hash + 1)) {
            if (c < '0' || c > '9') return;
            k = k * 10 + (c - '0');
        }
        // The pose itself is frame 0, so "a@b#2" raises the count to 3, and max keeps it there if
        // #1 comes later.
        auto f = frames_.find(name.substr(0, hash));
        if (f == frames_.end()) f = frames_.emplace(std::string(name.substr(0, hash)), 1).first;
        f->second = std::max(f->second, k + 1);
    }
}

int MeshCatalog::Frames(std::string_view pose) const {
    if (!Find(pose)) return 0;
    auto f = frames_.find(pose);
    return f == frames_.end() ? 1 : f->second;
}

float MeshMotion::ScaleAt(float distance) const {
    // At distance 29, k is 11 / 22 = 0.5, so a farScale of 2 draws the mesh at 1.5.
    const float k = std::clamp((distance - kNear) / (kFar - kNear), 0.0f, 1.0f);
    return 1.0f + (farScale - 1.0f) * k;
}

void MeshCatalog::SetMotion(std::string_view name, const MeshMotion& motion) {
    motions_.insert_or_assign(std::string(name), motion);
    ++revisions_;
}

const MeshMotion* MeshCatalog::MotionOf(std::string_view name) const {
    auto it = motions_.find(name);
    return it == motions_.end() ? nullptr : &it->second;
}

const MeshData* MeshCatalog::Find(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second.data;
}

std::uint32_t MeshCatalog::Revision(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? 0 : it->second.revision;
}

std::vector<std::string_view> MeshCatalog::Names() const {
    std::vector<std::string_view> names;
    names.reserve(meshes_.size());
    for (const auto& [name, entry] : meshes_) names.emplace_back(name);
    return names;
}

void MeshCatalog::ExportBounds(engine::MeshLibrary& library) const {
    for (const auto& [name, entry] : meshes_)
        if (!engine::Mesh::IsPrimitive(name)) library.Register(name, entry.data.bounds());
}

}  // namespace app
