#pragma once
#include <string_view>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

/// What the assembly tools share when they find the parts of a template by their place: a child
/// by index, the mesh on an object. A template that lacks one is a content mistake: the tool logs
/// what it needed, on which object, and leaves that step out instead of stopping the scene build.
class TemplateLookup {
public:
    /// Child `index` of `object`, or null with a log line naming `tool`.
    static engine::GameObject* Child(engine::GameObject& object, int index, std::string_view tool);
    /// The mesh renderer on `object`, or null with a log line naming `tool`.
    static engine::MeshRenderer* Mesh(engine::GameObject& object, std::string_view tool);
    /// One log line: `tool` needed `what` on `object` ("child 4", "a mesh renderer", a field's name).
    static void Missing(const engine::GameObject& object, std::string_view tool, std::string_view what);
};
