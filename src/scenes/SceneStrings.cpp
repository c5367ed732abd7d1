/*
 * Creates a scene's StringManager and fills its fields from the constants in SceneStrings, so that
 * code reading the registry sees the same text that builders use as tags.
 */
#include "scenes/SceneStrings.h"

#include <string>

#include "core/StringManager.h"
#include "engine/Scene.h"

namespace scenes {

// Each call creates another object, so a scene should call this once.
StringManager& SceneStrings::Add(engine::Scene& scene) {
    auto& s = scene.CreateObject("StringManager").AddComponent<StringManager>();
    s.floatingRaftPartTag = kPieceTags[Regular];
    s.magnetFloatingRaftTag = kPieceTags[Magnet];
    s.fanFloatingRaftTag = kPieceTags[Fan];
    s.towerFloatingRaftTag = kPieceTags[Tower];
    s.tentFloatingRaftTag = kPieceTags[Tent];
    s.greenTurretFloatingRaftTag = kPieceTags[GreenTurret];
    // Blue comes before red here but after it in Kind. Indexing by name keeps them right:
    // BlueTurret is 7 and yields "BlueTurretFloatingRaft", RedTurret is 6.
    s.blueTurretFloatingRaftTag = kPieceTags[BlueTurret];
    s.redTurretFloatingRaftTag = kPieceTags[RedTurret];
    s.regularTypeRaft = kTypeNames[Regular];
    s.magnetTypeRaft = kTypeNames[Magnet];
    s.fanTypeRaft = kTypeNames[Fan];
    s.towerTypeRaft = kTypeNames[Tower];
    s.tentTypeRaft = kTypeNames[Tent];
    s.greenTurretTypeRaft = kTypeNames[GreenTurret];
    s.blueTurretTypeRaft = kTypeNames[BlueTurret];
    s.redTurretTypeRaft = kTypeNames[RedTurret];
    s.floatingUnitTag = kFloatingUnitTag;
    s.enemyRaftTag = kEnemyRaftTag;
    s.raftPartTag = kRaftPartTag;
    s.barrelTag = kBarrelTag;
    s.startFiringTrigger = kStartFiring;
    s.stopFiringTrigger = kStopFiring;
    return s;
}

}  // namespace scenes
