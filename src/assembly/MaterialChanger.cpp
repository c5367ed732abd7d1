/*
 * Follows fixed child indices from each cell's fan down to three parts and replaces the shared
 * materials of each. The fans must already have that child layout when the single pass runs.
 */
#include "assembly/MaterialChanger.h"

#include <string_view>

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "raft/EnemyRaftPart.h"

namespace {

constexpr std::string_view kTool = "MaterialChanger";

// Accepts null so that a failed lookup can be passed straight in.
void Paint(engine::GameObject* part, const MaterialChanger::Materials& materials) {
    if (!part) return;
    if (engine::MeshRenderer* mesh = TemplateLookup::Mesh(*part, kTool)) mesh->SetSharedMaterials(materials);
}

}  // namespace

void MaterialChanger::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
}

void MaterialChanger::GoThroughRafts() {
    if (!done_) {
        done_ = true;
        for (EnemyRaftPart* cell : rafts)
            if (cell) ChangeFanMaterial(*cell);
    }
    SetEnabled(false);
}

void MaterialChanger::ChangeFanMaterial(EnemyRaftPart& cell) {
    engine::GameObject* fan = cell.GetFan();
    if (!fan) {
        TemplateLookup::Missing(cell.gameObject(), kTool, "a fan object");
        return;
    }
    engine::GameObject* base = TemplateLookup::Child(*fan, 0, kTool);
    engine::GameObject* engineHolder = TemplateLookup::Child(*fan, 1, kTool);
    // Each level is looked up only if the one above was found. Without child 1, for example,
    // engineHolder, motor, propellerHolder and propeller are all null, and only the base can be
    // painted.
    engine::GameObject* motor = engineHolder ? TemplateLookup::Child(*engineHolder, 0, kTool) : nullptr;
    engine::GameObject* propellerHolder = motor ? TemplateLookup::Child(*motor, 0, kTool) : nullptr;
    engine::GameObject* propeller =
        propellerHolder ? TemplateLookup::Child(*propellerHolder, 0, kTool) : nullptr;
    Paint(base, newBaseMaterials);
    Paint(motor, newEngineMaterials);
    Paint(propeller, newProppelerMaterials);
}
