#include "weapons/Turret.h"

#include <string>
#include <utility>

#include "core/StringManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "weapons/ProjectileSpawner.h"

namespace {
// Manning twice without a release lists four; room for a few more keeps a fight from allocating.
constexpr std::size_t kCrewRoom = 8;
}  // namespace

Turret::Turret(const Turret& o)
    : engine::Component(o),
      ITurret(o),
      guns(o.guns),
      gunner1(o.gunner1),
      gunner2(o.gunner2),
      m_animator(o.m_animator),
      turretRotator(o.turretRotator),
      appear(o.appear) {
    // A copy is a turret at rest: no crew of the original, its own resting rotation.
}

const engine::OperationTable& Turret::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Turret::FireGuns>("FireGuns"),
        engine::Op<&Turret::StartFiring>("StartFiring"),
        engine::Op<&Turret::StopFiring>("StopFiring"),
        engine::Op<&Turret::TurnOffGunners>("TurnOffGunners"),
    };
    return table;
}

void Turret::OnSceneBuilt() {
    unitsManningTheTurret.reserve(kCrewRoom);  // a turret on a pooled cell wakes in play
}

void Turret::Awake() {
    unitsManningTheTurret.reserve(kCrewRoom);
    CaptureOriginalRotation();
}

void Turret::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(guns);
    gunner1 = map.Remap(gunner1);
    gunner2 = map.Remap(gunner2);
    m_animator = map.Remap(m_animator);
    turretRotator = map.Remap(turretRotator);
    appear = map.Remap(appear);
}

void Turret::CaptureOriginalRotation() {
    // Normally done when the turret wakes; a turret driven before it ever woke (a raft may list
    // turrets that were never switched on) takes its rest from the rotator as it stands.
    if (originalRotationCaptured_ || !turretRotator) return;
    originalRotation = turretRotator->rotation();
    originalRotationCaptured_ = true;
}

void Turret::TurnOnGunner(engine::GameObject& unit1, engine::GameObject& unit2,
                          const engine::Transform& enemy) {
    CaptureOriginalRotation();
    unitsManningTheTurret.push_back(&unit1);
    unitsManningTheTurret.push_back(&unit2);
    if (turretRotator) {
        const glm::vec3 target = enemy.position();
        turretRotator->LookAt(glm::vec3(target.x, turretRotator->position().y, target.z),
                              glm::vec3(0.0f, 1.0f, 0.0f));
    }
    unit1.SetActive(false);
    if (gunner1) gunner1->SetActive(true);
    unit2.SetActive(false);
    if (gunner2) gunner2->SetActive(true);
    if (appear) appear->Play();
    StartFiring();
}

void Turret::TurnOffGunners() {
    CaptureOriginalRotation();
    for (engine::GameObject* unit : unitsManningTheTurret)
        if (unit) unit->SetActive(true);
    if (turretRotator) turretRotator->SetRotation(originalRotation);
    HideGunners();
    unitsManningTheTurret.clear();
    StopFiring();
}

void Turret::HideGunners() {
    if (gunner1) gunner1->SetActive(false);
    if (gunner2) gunner2->SetActive(false);
}

bool Turret::AnimatorListens() const {
    // An animator that is not running forgets its triggers when it starts again, so there is
    // nothing to tell it (and one that never ran has no room for them yet).
    return m_animator && m_animator->isActiveAndEnabled() && StringManager::instance;
}

void Turret::StartFiring() {
    if (!AnimatorListens()) return;
    m_animator->ResetTrigger(StringManager::instance->stopFiringTrigger);
    m_animator->SetTrigger(StringManager::instance->startFiringTrigger);
}

void Turret::StopFiring() {
    if (!AnimatorListens()) return;
    m_animator->ResetTrigger(StringManager::instance->startFiringTrigger);
    m_animator->SetTrigger(StringManager::instance->stopFiringTrigger);
}

void Turret::FireGuns() {
    for (ProjectileSpawner* gun : guns)
        if (gun) gun->SpawnProjectile();
}

std::shared_ptr<const engine::AnimatorController> Turret::FiringController(std::string_view startTrigger,
                                                                           std::string_view stopTrigger,
                                                                           engine::Log& log) {
    engine::AnimatorControllerDesc d;
    d.name = "Turret";
    d.defaultState = "Idle";
    d.states = {{"Idle", 1.0f, true, 1.0f, {}},
                {"Firing", kFiringLoop, true, 1.0f, {{kShotTime, "FireGuns"}}}};
    d.transitions = {{"Idle", "Firing", std::string(startTrigger), {}, false, true},
                     {"Firing", "Idle", std::string(stopTrigger), {}, false, true}};
    return engine::AnimatorController::Create(std::move(d), log);
}
