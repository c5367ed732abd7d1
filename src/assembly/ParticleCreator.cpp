/*
 * Fills each listed cell with up to four corner effects in a single pass. A local table drives the
 * work, so the four corners share one loop for checking, copying, naming and handing over.
 */
#include "assembly/ParticleCreator.h"

#include <string_view>

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "raft/EnemyRaftPart.h"

namespace {

constexpr std::string_view kTool = "ParticleCreator";

}  // namespace

void ParticleCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(parts);
    bottomLeftParticleTemplate = map.Remap(bottomLeftParticleTemplate);
    bottomRightParticleTemplate = map.Remap(bottomRightParticleTemplate);
    upLeftParticleTemplate = map.Remap(upLeftParticleTemplate);
    upRightParticleTemplate = map.Remap(upRightParticleTemplate);
}

void ParticleCreator::GoThroughRafts() {
    if (!done_) {
        done_ = true;
        for (EnemyRaftPart* cell : parts)
            if (cell) CreateParticles(*cell);
    }
    SetEnabled(false);
}

void ParticleCreator::CreateParticles(EnemyRaftPart& cell) {
    engine::GameObject* holder = TemplateLookup::Child(cell.gameObject(), 0, kTool);
    if (!holder) return;
    // Ties a template to its copy's name, the field name used in reports, and the cell method that
    // receives the copy. The method is a member pointer, called on the cell at the end of the
    // loop.
    struct Corner {
        engine::GameObject* original;
        const char* name;
        const char* field;
        void (EnemyRaftPart::*handOver)(engine::GameObject*);
    };
    const Corner corners[] = {
        {bottomLeftParticleTemplate, "Bottom Left", "bottomLeftParticleTemplate",
         &EnemyRaftPart::SetupBLParticle},
        {bottomRightParticleTemplate, "Bottom Right", "bottomRightParticleTemplate",
         &EnemyRaftPart::SetupBRParticle},
        {upLeftParticleTemplate, "Upper Left", "upLeftParticleTemplate", &EnemyRaftPart::SetupULParticle},
        {upRightParticleTemplate, "Upper Right", "upRightParticleTemplate", &EnemyRaftPart::SetupURParticle},
    };
    for (const Corner& corner : corners) {
        // One unset template costs only its own corner. The check runs for each cell, so the same
        // field is reported again for every cell that has a holder.
        if (!corner.original) {
            TemplateLookup::Missing(gameObject(), kTool, corner.field);
            continue;
        }
        engine::GameObject& splash = holder->scene().Instantiate(*corner.original, holder);
        splash.SetName(corner.name);
        (cell.*corner.handOver)(&splash);
    }
}
