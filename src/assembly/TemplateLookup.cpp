/*
 * Finds template parts by place and, when one is missing, turns the failure into a log line and a
 * null result, so callers must test the pointer before using it.
 */
#include "assembly/TemplateLookup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"

engine::GameObject* TemplateLookup::Child(engine::GameObject& object, int index, std::string_view tool) {
    // Both bounds are tested before GetChild: with three children, 0 to 2 pass, while -1 and 3 are
    // logged.
    if (index >= 0 && index < object.childCount()) return &object.GetChild(index);
    Missing(object, tool, "child " + std::to_string(index));
    return nullptr;
}

engine::MeshRenderer* TemplateLookup::Mesh(engine::GameObject& object, std::string_view tool) {
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) return mesh;
    Missing(object, tool, "a mesh renderer");
    return nullptr;
}

void TemplateLookup::Missing(const engine::GameObject& object, std::string_view tool, std::string_view what) {
    object.runtime().services().log().Write(std::string(tool) + ": \"" + object.name() + "\" lacks " +
                                            std::string(what) + "; that step is left out");
}
