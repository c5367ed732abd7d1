/*
 * Instantiates the splash template under each listed cell in a single pass and fixes the pose of
 * each copy.
 */
#include "assembly/SplashPlacer.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"

void SplashPlacer::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftParts);
    splashTemplate = map.Remap(splashTemplate);
}

void SplashPlacer::PlaceSplashes() {
    if (!done_) {
        done_ = true;
        if (!splashTemplate) {
            TemplateLookup::Missing(gameObject(), "SplashPlacer", "splashTemplate");
        } else {
            for (engine::GameObject* cell : raftParts)
                if (cell) PlaceSplash(*cell);
        }
    }
    SetEnabled(false);
}

void SplashPlacer::PlaceSplash(engine::GameObject& cell) {
    // Covers direct calls; PlaceSplashes has already tested the template.
    if (!splashTemplate) return;
    engine::GameObject& splash = cell.scene().Instantiate(*splashTemplate, &cell);
    splash.transform().SetLocalPosition(kLocalPosition);
    // World rotation, set after parenting, so a turned cell does not tilt its splash.
    splash.transform().SetRotation(splashTemplate->transform().rotation());
}
