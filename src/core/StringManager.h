#pragma once
#include <string>

#include "engine/Component.h"

/// The scene's registry of tags, raft type names and animation trigger names that the game
/// compares against. One per scene; it sets `instance` when it wakes, so the registry of the
/// scene being built replaces the one of the scene before it, and clears it when it goes with
/// its scene, so that nothing compares against a registry that is gone.
class StringManager final : public engine::Behaviour<StringManager> {
public:
    /// The registry of the latest scene that woke one while it lasts, else null.
    static StringManager* instance;

    StringManager() = default;
    StringManager(const StringManager&) = default;
    ~StringManager() override;

    void Awake() override;

    // Tags of floating pieces, by kind.
    std::string floatingRaftPartTag;
    std::string magnetFloatingRaftTag;
    std::string fanFloatingRaftTag;
    std::string towerFloatingRaftTag;
    std::string tentFloatingRaftTag;
    std::string greenTurretFloatingRaftTag;
    std::string blueTurretFloatingRaftTag;
    std::string redTurretFloatingRaftTag;
    // Other scene tags.
    std::string floatingUnitTag;
    std::string enemyRaftTag;
    std::string raftPartTag;
    std::string barrelTag = "Barrel";

    // Raft type names.
    std::string regularTypeRaft;
    std::string magnetTypeRaft;
    std::string fanTypeRaft;
    std::string towerTypeRaft;
    std::string tentTypeRaft;
    std::string greenTurretTypeRaft;
    std::string blueTurretTypeRaft;
    std::string redTurretTypeRaft;

    // Animator trigger names shared by crew and turrets.
    std::string startFiringTrigger;
    std::string stopFiringTrigger;
};
