/*
 * Answers the events of a crew model's clips and builds the controller that raises them. The
 * firing clip leads to Fire and one shot per gun; the end of the death clip leads to SpawnNewUnit,
 * which drops a floating unit for the player's crew, switches the crew member's slot off and hands
 * the drop to its Unit.
 */
#include "player/UnitAnimationController.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>

#include "core/IUnit.h"
#include "engine/AnimatorController.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "player/Unit.h"
#include "spawning/UnitGenerator.h"
#include "weapons/ProjectileSpawner.h"

const engine::OperationTable& UnitAnimationController::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&UnitAnimationController::Fire>("Fire"),
        engine::Op<&UnitAnimationController::SpawnNewUnit>("SpawnNewUnit")};
    return table;
}

void UnitAnimationController::OnDisable() {
    transform().SetLocalPosition(glm::vec3(0.0f));
}

void UnitAnimationController::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(guns);
}

void UnitAnimationController::Fire() {
    for (ProjectileSpawner* gun : guns)
        if (gun) gun->SpawnProjectile();
}

void UnitAnimationController::SpawnNewUnit() {
    engine::GameObject& character = gameObject();
    engine::GameObject* dropped = nullptr;
    if (character.layer() == kPlayerCrewLayer && UnitGenerator::instance1) {
        // The world position is read before the local one is reset below, or the unit would drop
        // at the slot instead of where the model lies. Clamping bounds it: x = 60 becomes 47, x =
        // -120 becomes -99.
        glm::vec3 p = transform().position();
        p.x = std::clamp(p.x, kMinX, kMaxX);
        p.z = std::clamp(p.z, kMinZ, kMaxZ);
        dropped = UnitGenerator::instance1->CreateUnitDuringBattle(p);
    }
    transform().SetLocalPosition(character.name() == "Character2" ? glm::vec3(0.0f, -0.031f, 0.2480594f)
                                                                  : glm::vec3(0.0f));
    // The crew member is the nearest crew unit above the model (its parent in the templates).
    engine::Transform* slot = transform().parent();
    // When no parent carries an IUnit, slot stays the direct parent, which is switched off all the
    // same.
    for (engine::Transform* t = slot; t; t = t->parent()) {
        if (t->gameObject().GetComponent<IUnit>()) {
            slot = t;
            break;
        }
    }
    if (!slot) return;
    Unit* unit = slot->gameObject().GetComponent<Unit>();
    slot->gameObject().SetActive(false);
    if (dropped && unit) unit->CreatedNewUnit(*dropped);
}

std::shared_ptr<const engine::AnimatorController> UnitAnimationController::CrewController(
    std::string_view startTrigger, std::string_view stopTrigger, engine::Log& log) {
    engine::AnimatorControllerDesc d;
    d.name = "Crew";
    d.defaultState = "Idle";
    // The event names must match those in Operations. Firing loops every 0.5 s with its event at
    // 0.25 s, so each gun shoots twice a second.
    d.states = {{"Idle", 1.0f, true, 1.0f, {}},
                {"Firing", kFiringLoop, true, 1.0f, {{kShotTime, "Fire"}}},
                {"Dead", kDeathLength, false, 1.0f, {{kDeathLength, "SpawnNewUnit"}}}};
    // Only the death is reached from any state: a trigger arriving while the death plays cannot
    // take the crew member out of it.
    d.transitions = {{"Idle", "Firing", std::string(startTrigger), {}, false, true},
                     {"Firing", "Idle", std::string(stopTrigger), {}, false, true},
                     {"", "Dead", "GoToDie", {}, false, false}};
    d.floats = {{"Velocity", 0.0f}};
    return engine::AnimatorController::Create(std::move(d), log);
}
