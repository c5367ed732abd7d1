#pragma once
#include <array>
#include <string_view>

namespace engine {
class Scene;
}
class StringManager;

namespace scenes {

/// The tags, raft type names and trigger names of the game's scenes, and the scene's
/// `StringManager` that carries them. Every builder tags its objects from here, so that the
/// registry and the objects always agree.
class SceneStrings {
public:
    /// The eight piece kinds, in the order of `RaftGenerator::Kind`.
    enum Kind { Regular, Magnet, Fan, Tower, Tent, GreenTurret, RedTurret, BlueTurret, kKinds };
    static constexpr std::array<std::string_view, kKinds> kPieceTags = {
        "FloatingRaft",     "MagnetFloatingRaft",      "FanFloatingRaft",       "TowerFloatingRaft",
        "TentFloatingRaft", "GreenTurretFloatingRaft", "RedTurretFloatingRaft", "BlueTurretFloatingRaft"};
    static constexpr std::array<std::string_view, kKinds> kTypeNames = {
        "Regular", "Magnet", "Fan", "Tower", "Tent", "GreenTurret", "RedTurret", "BlueTurret"};
    static constexpr std::string_view kFloatingUnitTag = "FloatingUnit";
    static constexpr std::string_view kEnemyRaftTag = "EnemyRaft";
    static constexpr std::string_view kRaftPartTag = "Raft";
    static constexpr std::string_view kBarrelTag = "Barrel";
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr std::string_view kStartFiring = "StartFiring";
    static constexpr std::string_view kStopFiring = "StopFiring";

    /// The scene's registry, on an object named "StringManager".
    static StringManager& Add(engine::Scene& scene);
};

}  // namespace scenes
