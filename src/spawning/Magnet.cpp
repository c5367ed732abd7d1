/*
 * Reacts to colliders crossing the magnet's trigger by telling their floating unit to start or
 * stop drifting; the movement itself runs on the unit. Each enabling applies one factor to both
 * the marker and the collider radius, so the two grow together.
 */
#include "spawning/Magnet.h"

#include "core/StringManager.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progress/SaveManager.h"
#include "spawning/FloatingUnit.h"

namespace {

// Null covers a missing StringManager, another tag, and a tagged object without the component, so
// callers need a single check.
FloatingUnit* UnitOf(engine::Collider& other) {
    const StringManager* names = StringManager::instance;
    if (!names || !other.gameObject().CompareTag(names->floatingUnitTag)) return nullptr;
    return other.gameObject().GetComponent<FloatingUnit>();
}

}  // namespace

float Magnet::EnlargementFactor() {
    const SaveManager* save = SaveManager::instance;
    // A saved level of 3 gives 1 + 0.1 × 3 = 1.3.
    const int level = save && save->state ? save->state->magnetLevel : 0;
    return 1.0f + 0.1f * static_cast<float>(level);
}

void Magnet::OnEnable() {
    const float f = EnlargementFactor();
    if (transform().childCount() > kRangeChild) {
        range_ = &transform().GetChild(kRangeChild);
        glm::vec3 scale = range_->localScale();
        scale.x *= f;
        // The y scale is left alone, so the marker spreads without getting taller.
        scale.z *= f;
        range_->SetLocalScale(scale);
    } else {
        range_ = nullptr;
        services().log().Write("Magnet: \"" + gameObject().name() +
                               "\" has no third child to show its range; only its collider grows");
    }
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetRadius(capsule->radius() * f);
}

void Magnet::OnTriggerEnter(engine::Collider& other) {
    if (FloatingUnit* unit = UnitOf(other)) unit->MoveTowardsMagnet(transform());
}

void Magnet::OnTriggerExit(engine::Collider& other) {
    if (FloatingUnit* unit = UnitOf(other)) unit->StopMovingTowardsMagnet(transform());
}
