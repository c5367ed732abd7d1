/*
 * Swaps one image between three sprites, for complete, incomplete and failed; the last call
 * decides what is shown.
 */
#include "meta/CheckPoint.h"

#include "engine/CloneMap.h"
#include "engine/Image.h"

void CheckPoint::CompleteChekpoint() {
    m_image->SetSprite(complete);
}
void CheckPoint::ResetChekpoint() {
    m_image->SetSprite(incomplete);
}
void CheckPoint::FailCheckpoint() {
    m_image->SetSprite(failed);
}

void CheckPoint::OnCloned(const engine::CloneMap& map) {
    m_image = map.Remap(m_image);
}
