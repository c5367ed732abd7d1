/*
 * Walks from each cell transform to its magnet by child index and replaces the shared materials on
 * two of the magnet's meshes. The lookup goes by position, not by name, so the magnets must
 * already be in place when the single pass runs.
 */
#include "assembly/MagnetMaterialSetter.h"

#include <string_view>

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace {

constexpr std::string_view kTool = "MagnetMaterialSetter";

void Paint(engine::GameObject& magnet, int child, const MagnetMaterialSetter::Materials& materials) {
    engine::GameObject* part = TemplateLookup::Child(magnet, child, kTool);
    // Ends the work for this part only; the caller still tries the other one.
    if (!part) return;
    if (engine::MeshRenderer* mesh = TemplateLookup::Mesh(*part, kTool)) mesh->SetSharedMaterials(materials);
}

}  // namespace

void MagnetMaterialSetter::OnCloned(const engine::CloneMap& map) {
    // Only the cell pointers are remapped; the material lists are left as they are.
    map.RemapAll(rafts);
}

void MagnetMaterialSetter::GoTroughMagnets() {
    if (!done_) {
        done_ = true;
        for (engine::Transform* cell : rafts) {
            if (!cell) continue;
            if (engine::GameObject* magnet = TemplateLookup::Child(cell->gameObject(), kMagnetChild, kTool))
                ChangeMagnetMaterials(magnet->transform());
        }
    }
    SetEnabled(false);
}

void MagnetMaterialSetter::ChangeMagnetMaterials(engine::Transform& magnet) {
    Paint(magnet.gameObject(), 0, component1Materials);
    Paint(magnet.gameObject(), 1, component2Materials);
}
