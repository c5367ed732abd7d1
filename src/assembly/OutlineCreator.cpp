/*
 * Reaches the walls of each listed cell by child index through the cell's first child, then
 * activates and paints them in a single pass.
 */
#include "assembly/OutlineCreator.h"

#include <string_view>

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace {

constexpr std::string_view kTool = "OutlineCreator";
// Both bounds are inclusive; child 0 of the model is left untouched.
constexpr int kFirstWall = 1;
constexpr int kLastWall = 4;

}  // namespace

void OutlineCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
}

void OutlineCreator::GoThroughRafts() {
    if (!done_) {
        done_ = true;
        for (engine::GameObject* cell : rafts)
            if (cell) CreateWall(*cell);
    }
    SetEnabled(false);
}

void OutlineCreator::CreateWall(engine::GameObject& cell) {
    engine::GameObject* model = TemplateLookup::Child(cell, 0, kTool);
    if (!model) return;
    for (int i = kFirstWall; i <= kLastWall; ++i) {
        engine::GameObject* wall = TemplateLookup::Child(*model, i, kTool);
        // A missing wall does not stop the remaining ones.
        if (!wall) continue;
        // Activated before the mesh lookup, so a wall without a mesh renderer is still switched
        // on.
        wall->SetActive(true);
        if (engine::MeshRenderer* mesh = TemplateLookup::Mesh(*wall, kTool))
            mesh->SetSharedMaterials(newMaterials);
    }
}
