#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/MeshData.h"

namespace engine {
class MeshLibrary;
}

namespace app {

/// How the renderer moves a mesh when it draws it, on top of its object's transform (what floats
/// rides the swell, propellers spin), and what it does to what is round it (a shadow, a shore).
/// A look only: the engine and the game never see it.
struct MeshMotion {
    /// Rides the sea: lifted by the swell under it and by a little rocking of its own, `bob` times.
    float bob = 0.0f;
    /// Leans with the slope of the swell, up to this many degrees.
    float tilt = 0.0f;
    /// Turns per second about the mesh's own z axis (a propeller) and y axis (a marker on the water).
    float spin = 0.0f;
    float turn = 0.0f;
    /// How much larger it is drawn seen from afar, so that small things (people) stay readable
    /// from the wide views: full size up to `kNear` units from the eye, growing to `farScale` times
    /// at `kFar` and beyond, about `anchor` (a point in the mesh's own space, its feet), which stays put.
    float farScale = 1.0f;
    glm::vec3 anchor{0.0f};
    static constexpr float kNear = 18.0f;
    static constexpr float kFar = 40.0f;
    /// A soft round shadow under each renderer of the mesh, this many times the object's narrower
    /// width across, at its feet (the bottom of its box) or on the sea, whichever is higher; 0: none.
    float shadow = 0.0f;
    /// Land: the sea turns shallow round it and breaks in foam on its shore, which follows the
    /// outline of its box, round (an ellipse in it) or square.
    enum class Shore { None, Round, Square };
    Shore shore = Shore::None;
    /// The size factor at `distance` units from the eye.
    float ScaleAt(float distance) const;
};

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

    /// The frames of a pose: 1 for "<mesh>@<state>" alone, n when "<mesh>@<state>#1" to "#<n-1>" are
    /// registered too (shown one after the other over the state's clip); 0 without the pose.
    int Frames(std::string_view pose) const;

    /// Whether `mesh` has any pose ("<mesh>@<state>") registered.
    bool HasPoses(std::string_view mesh) const { return posed_.find(mesh) != posed_.end(); }
    /// Grows with every change (a mesh registered, a motion set), so a renderer that keeps what it
    /// looked up knows when to look again.
    std::uint32_t revision() const { return revisions_; }

    /// Sets how `name` moves when drawn (see MeshMotion); null when it keeps still.
    void SetMotion(std::string_view name, const MeshMotion& motion);
    const MeshMotion* MotionOf(std::string_view name) const;

    /// Gives the engine the bounds of every mesh beyond its shapes, so renderer bounds and
    /// everything built on them (raft boxes, indicators) answer for the front end's meshes.
    void ExportBounds(engine::MeshLibrary& library) const;

    std::size_t size() const { return meshes_.size(); }
    /// Every name, poses included, in name order.
    std::vector<std::string_view> Names() const;

private:
    struct Entry {
        MeshData data;
        std::uint32_t revision = 0;
    };
    void Put(std::string_view name, MeshData data);

    std::map<std::string, Entry, std::less<>> meshes_;
    std::map<std::string, int, std::less<>> frames_;
    std::map<std::string, MeshMotion, std::less<>> motions_;
    std::set<std::string, std::less<>> posed_;
    std::uint32_t revisions_ = 0;
};

}  // namespace app
