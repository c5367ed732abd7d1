#pragma once
#include <string>
#include <string_view>

#include "engine/Bounds.h"

namespace engine {

/// A mesh as the engine knows it: a name and its bounds in its own (local) space. The front
/// end draws it by name.
class Mesh {
public:
    Mesh(std::string name, const Bounds& localBounds) : name_(std::move(name)), bounds_(localBounds) {}

    const std::string& name() const { return name_; }
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }

    /// The procedural shapes, in the sizes the level files are laid out for: "Cube" 1 x 1 x 1;
    /// "Sphere" of diameter 1; "Cylinder" and "Capsule" of diameter 1 and height 2 along y;
    /// "Plane" 10 x 10 on the xz plane; "Quad" 1 x 1 on the xy plane. All centred at the origin.
    /// Null for any other name.
    static const Mesh* Primitive(std::string_view name);
    static bool IsPrimitive(std::string_view name) { return Primitive(name) != nullptr; }

private:
    std::string name_;
    Bounds bounds_;
};

}  // namespace engine
