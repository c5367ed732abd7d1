/*
 * Pushes a raft's numbers and name into the text widgets of its label, with one flag that keeps a
 * drawn name until the label is disabled.
 */
#include "meta/StatsCanvas.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

void StatsCanvas::RefreshHealth(int health) {
    healthText->SetText(std::to_string(health));
}

void StatsCanvas::RefreshDamage(int damage) {
    damageText->SetText(std::to_string(damage));
}

void StatsCanvas::GenerateName() {
    if (isNameGenerated) return;
    nameText->SetText("Player#" + std::to_string(services().random().Range(1000, 10000)));
    isNameGenerated = true;
}

void StatsCanvas::GenerateBossName() {
    // Leaves isNameGenerated as it was, so a later GenerateName with the flag false replaces this
    // text.
    nameText->SetText("Boss");
}

void StatsCanvas::OnDisable() {
    isNameGenerated = false;
}

void StatsCanvas::OnCloned(const engine::CloneMap& map) {
    healthText = map.Remap(healthText);
    damageText = map.Remap(damageText);
    nameText = map.Remap(nameText);
    lookAtTarget = map.Remap(lookAtTarget);
}
