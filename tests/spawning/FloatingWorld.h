#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/StringManager.h"
#include "engine/Runtime.h"

namespace spawning_test {

/// The eight raft type strings and floating-piece tags a test scene registers, in the order
/// of `RaftGenerator::Kind`.
inline constexpr std::array<const char*, 8> kTypeNames = {
    "Regular", "Magnet", "Fan", "Tower", "Tent", "GreenTurret", "RedTurret", "BlueTurret"};
inline constexpr std::array<const char*, 8> kPieceTags = {
    "FloatingRaft",     "MagnetFloatingRaft",      "FanFloatingRaft",       "TowerFloatingRaft",
    "TentFloatingRaft", "GreenTurretFloatingRaft", "RedTurretFloatingRaft", "BlueTurretFloatingRaft"};
inline constexpr const char* kUnitTag = "FloatingUnit";

/// A scene's string registry with every tag and type name the floating world compares against.
inline StringManager& AddStringManager(engine::Scene& s) {
    auto& names = s.CreateObject("Strings").AddComponent<StringManager>();
    names.regularTypeRaft = kTypeNames[0];
    names.magnetTypeRaft = kTypeNames[1];
    names.fanTypeRaft = kTypeNames[2];
    names.towerTypeRaft = kTypeNames[3];
    names.tentTypeRaft = kTypeNames[4];
    names.greenTurretTypeRaft = kTypeNames[5];
    names.redTurretTypeRaft = kTypeNames[6];
    names.blueTurretTypeRaft = kTypeNames[7];
    names.floatingRaftPartTag = kPieceTags[0];
    names.magnetFloatingRaftTag = kPieceTags[1];
    names.fanFloatingRaftTag = kPieceTags[2];
    names.towerFloatingRaftTag = kPieceTags[3];
    names.tentFloatingRaftTag = kPieceTags[4];
    names.greenTurretFloatingRaftTag = kPieceTags[5];
    names.redTurretFloatingRaftTag = kPieceTags[6];
    names.blueTurretFloatingRaftTag = kPieceTags[7];
    names.floatingUnitTag = kUnitTag;
    names.raftPartTag = "Raft";
    names.enemyRaftTag = "EnemyRaft";
    return names;
}

/// `count` spawn points named "<prefix> i", a row along x at height `y`, starting at `x0`.
inline std::vector<engine::GameObject*> AddPoints(engine::Scene& s, const std::string& prefix, int count,
                                                  float y, float x0 = 0.0f, float z = 0.0f) {
    engine::GameObject& holder = s.CreateObject(prefix);
    std::vector<engine::GameObject*> points;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& p = s.CreateObject(prefix + " " + std::to_string(i), &holder);
        p.transform().SetPosition({x0 + 3.0f * static_cast<float>(i), y, z});
        points.push_back(&p);
    }
    return points;
}

/// The point of `points` at world position `position`, or -1.
inline int PointAt(const std::vector<engine::GameObject*>& points, const glm::vec3& position) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i]->transform().position() == position) return static_cast<int>(i);
    return -1;
}

}  // namespace spawning_test
