/*
 * Looks up a built-in shape by its exact, case-sensitive name, or gives null. The table is built
 * on first use and lives until the program ends, so callers may keep the pointer but don't own it.
 */
#include "engine/Mesh.h"

#include <array>

namespace engine {

const Mesh* Mesh::Primitive(std::string_view name) {
    static const std::array<Mesh, 6> shapes{
        Mesh("Cube", {glm::vec3(0.0f), glm::vec3(0.5f)}),
        Mesh("Cylinder", {glm::vec3(0.0f), glm::vec3(0.5f, 1.0f, 0.5f)}),
        Mesh("Capsule", {glm::vec3(0.0f), glm::vec3(0.5f, 1.0f, 0.5f)}),
        Mesh("Sphere", {glm::vec3(0.0f), glm::vec3(0.5f)}),
        Mesh("Plane", {glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 5.0f)}),
        Mesh("Quad", {glm::vec3(0.0f), glm::vec3(0.5f, 0.5f, 0.0f)}),
    };
    for (const Mesh& m : shapes)
        if (m.name() == name) return &m;
    return nullptr;
}

}  // namespace engine
