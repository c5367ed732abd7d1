/*
 * Instantiates the magnet template under each listed cell in a single pass and gives the cell a
 * pointer to its copy.
 */
#include "assembly/MagnetCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "raft/RaftPart.h"

void MagnetCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    magnetTemplate = map.Remap(magnetTemplate);
}

void MagnetCreator::SetupMagnets() {
    if (!done_) {
        done_ = true;
        if (!magnetTemplate) {
            TemplateLookup::Missing(gameObject(), "MagnetCreator", "magnetTemplate");
        } else {
            for (RaftPart* cell : rafts)
                if (cell) PlaceMagnet(*cell);
        }
    }
    SetEnabled(false);
}

void MagnetCreator::PlaceMagnet(RaftPart& cell) {
    if (!magnetTemplate) return;
    engine::GameObject& magnet = cell.gameObject().scene().Instantiate(*magnetTemplate, &cell.gameObject());
    // A world rotation set after parenting keeps a turned cell from turning its magnet. The local
    // position is left as instantiated.
    magnet.transform().SetRotation(magnetTemplate->transform().rotation());
    magnet.SetName("Magnet");
    cell.SetupMagnet(&magnet);
}
