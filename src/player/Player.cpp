#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "meta/StatsCanvas.h"
#include "player/CameraController.h"
#include "player/PlayerMovement.h"
#include "progress/SaveManager.h"
#include "raft/ColliderCreator.h"
#include "raft/RaftPart.h"
#include "spawning/RaftGenerator.h"

namespace {

// Truncates toward zero like a plain conversion, but saturates instead of overflowing when a tampered record
// carries absurd upgrade levels.
int TruncToInt(float value) {
    if (!(value > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

void PlayIfSet(engine::AudioSource* audio) {
    if (audio) audio->Play();
}

}  // namespace

engine::Transform& Player::Transform() const {
    return transform();
}

void Player::Awake() {
    // The fight's knocked-off crew is recorded here; room for a full raft's worth up front.
    createdUnits.reserve(64);
}

void Player::Start() {
    if (colliderCreator) colliderCreator->UpdateCollider();
    tickTime = 1.0f / stats.rateOfFire;
    startHealth = stats.health;
    startDamage = stats.damage;
    RefreshHealth();
    RefreshDamage();
}

void Player::OnEnable() {
    if (!statsCanvas) return;
    statsCanvas->gameObject().SetActive(true);
    statsCanvas->GenerateName();
}

void Player::OnDisable() {
    if (statsCanvas) statsCanvas->gameObject().SetActive(false);
}

void Player::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftParts);
    map.RemapAll(createdUnits);
    map.RemapAll(greenTurrets);
    map.RemapAll(redTurrets);
    map.RemapAll(blueTurrets);
    colliderCreator = map.Remap(colliderCreator);
    movementController = map.Remap(movementController);
    cameraController = map.Remap(cameraController);
    battleZoomInPoint = map.Remap(battleZoomInPoint);
    raftGenerator = map.Remap(raftGenerator);
    statsCanvas = map.Remap(statsCanvas);
    for (engine::AudioSource** audio : {&raftPickupAudio, &unitPickupAudio, &explosionAudio, &shoot1Audio,
                                        &shoot2Audio, &shoutAudio, &cannotCollectUnitAudio, &loseAudio})
        *audio = map.Remap(*audio);
}

void Player::Revive() {
    services().haptics().Play(engine::HapticPulse::RigidImpact);
    if (movementController) movementController->ContinueMoving();
    gameObject().SetActive(true);
    isInCombat = false;
    if (deactivatedUnitsCounter != 0) ReviveUnits();
    RefreshHealth();
    RefreshDamage();
}

void Player::ReviveUnits() {
    int revived = 0;
    for (engine::GameObject* cell : raftParts) {
        if (!cell || !cell->activeSelf()) continue;
        RaftPart* part = cell->GetComponent<RaftPart>();
        if (!part) continue;
        for (engine::GameObject* slot : part->units) {
            if (!slot->activeSelf()) {
                slot->SetActive(true);
                ++capacity;
                ++revived;
            }
            if (revived >= deactivatedUnitsCounter) {
                deactivatedUnitsCounter = 0;
                return;
            }
        }
    }
    deactivatedUnitsCounter = 0;
}

void Player::SetupLevels() {
    if (!SaveManager::instance || !SaveManager::instance->state) {
        services().log().Write(
            "Player: no saved record to take the upgrade levels "
            "from; keeping level 0");
        return;
    }
    const SaveState& saved = *SaveManager::instance->state;
    greenWeaponLevel = saved.greenLevel;
    redWeaponLevel = saved.redLevel;
    blueWeaponLevel = saved.blueLevel;
    fanLevel = saved.fanLevel;
    towerLevel = saved.towerLevel;
    tentLevel = saved.tentLevel;
    if (movementController) movementController->SetupFanLevel(fanLevel);
}

void Player::CreateNewRaft(std::string_view raftNumber) {
    if (colliderCreator) colliderCreator->UpdateCollider();
    if (cameraController) cameraController->CheckIfCameraNeedsToMove(raftNumber);
    availableCapacity += 4;
    RefreshHealth();
    RefreshDamage();
    if (movementController) movementController->RefreshSpeed(numberOfFans);
}

void Player::CreateNewRaft() {
    if (colliderCreator) colliderCreator->UpdateCollider();
    availableCapacity += 4;
    if (movementController) movementController->RefreshSpeed(numberOfFans);
}

RaftPart* Player::GetActiveAndAvailableNeighbour() const {
    for (engine::GameObject* cell : raftParts) {
        if (!cell || !cell->activeSelf()) continue;
        RaftPart* part = cell->GetComponent<RaftPart>();
        if (part && !part->CheckIfRaftIsFull()) return part;
    }
    return nullptr;
}

void Player::CreatedNewFloatingUnit(engine::GameObject& floatingUnit) {
    createdUnits.push_back(&floatingUnit);
}

void Player::RefreshHealth() {
    stats.health = startHealth + capacity * healthFactor;
    RefreshHealthStats();
}

void Player::RefreshDamage() {
    stats.damage = startDamage + capacity * damageFactor;
    RefreshDamageStats();
}

void Player::RefreshHealthFactor() {
    const float bonus = (0.5f * static_cast<float>(tentLevel) + 1.0f) * static_cast<float>(numberOfTents);
    healthFactor = std::max(5, 5 + std::min(TruncToInt(bonus), std::numeric_limits<int>::max() - 5));
}

void Player::RefreshDamageFactor() {
    const float factor =
        (0.5f * (static_cast<float>(towerLevel) + 1.0f) + 1.0f) * static_cast<float>(numberOfTowers);
    damageFactor = std::max(1, TruncToInt(factor));
}

void Player::RefreshHealthStats() {
    if (statsCanvas) statsCanvas->RefreshHealth(stats.health);
}

void Player::RefreshDamageStats() {
    if (statsCanvas) statsCanvas->RefreshDamage(stats.damage);
}

glm::vec3 Player::RewardPosition() {
    glm::vec3 size(0.0f);
    if (colliderCreator && colliderCreator->m_collider) size = colliderCreator->m_collider->size();
    const glm::vec3 scale = transform().localScale();
    const glm::vec3 position = transform().position();
    const float halfWidth = size.x * scale.x;
    const float x = position.x + services().random().Range(-halfWidth, halfWidth);
    const float z = position.z + (size.z * scale.z - 1.0f);
    return {x, 0.0f, z};
}

void Player::CreateRegular() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnRegularRaft(p.x, p.y, p.z);
}

void Player::CreateMagnet() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnMagnetRaft(p.x, p.y, p.z);
}

void Player::CreateFan() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnFanRaft(p.x, p.y, p.z);
}

void Player::CreateTower() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnTowerRaft(p.x, p.y, p.z);
}

void Player::CreateTent() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnTentRaft(p.x, p.y, p.z);
}

void Player::CreateGreenTurret() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnGreenTurretRaft(p.x, p.y, p.z);
}

void Player::CreateBlueTurret() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnBlueTurretRaft(p.x, p.y, p.z);
}

void Player::CreateRedTurret() {
    if (!raftGenerator) return;
    const glm::vec3 p = RewardPosition();
    raftGenerator->SpawnRedTurretRaft(p.x, p.y, p.z);
}

void Player::AddNewTurret(engine::GameObject& turret) {
    if (turret.name() == "GreenTurret")
        greenTurrets.push_back(&turret);
    else if (turret.name() == "RedTurret")
        redTurrets.push_back(&turret);
    else
        blueTurrets.push_back(&turret);
}

namespace {
float Share(std::size_t count, std::size_t total) {
    return total == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(total);
}
}  // namespace

float Player::GetPercentOfGreenTurrets() const {
    return Share(greenTurrets.size(), greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

float Player::GetPercentOfRedTurrets() const {
    return Share(redTurrets.size(), greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

float Player::GetPercentOfBlueTurrets() const {
    return Share(blueTurrets.size(), greenTurrets.size() + redTurrets.size() + blueTurrets.size());
}

void Player::PlayRaftPickupAudio() {
    PlayIfSet(raftPickupAudio);
}
void Player::PlayUnitPickupAudio() {
    PlayIfSet(unitPickupAudio);
}
void Player::PlayExplosionAudio() {
    PlayIfSet(explosionAudio);
}
void Player::PlayCannotCollectUnitAudio() {
    PlayIfSet(cannotCollectUnitAudio);
}
void Player::PlayLoseAudio() {
    PlayIfSet(loseAudio);
}
