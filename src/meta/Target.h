#pragma once
#include <glm/vec3.hpp>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class Enemy;
class Indicator;
class Player;

/// The marker that lets the off-screen indicator point at a raft and show its numbers. It sits
/// on a marker object of the raft; the indicator draws at the marker's world position.
///
/// While enabled it is listed by the scene's `OffScreenIndicator`: enabling and disabling raise
/// `OffScreenIndicator::TargetStateChanged` with (this, true) and (this, false).
class Target final : public engine::Behaviour<Target> {
public:
    // Scene values.
    engine::Color targetColor = engine::Color::red();
    bool needBoxIndicator = true;
    bool needArrowIndicator = true;
    bool needDistanceText = true;
    /// The raft's scene object, carrying a `Player` or an `Enemy`. When unset, the raft is the
    /// nearest of the marker's own object and its parents that carries one.
    engine::GameObject* player = nullptr;

    /// The widget currently showing this marker, set by the indicator side; never copied.
    Indicator* indicator = nullptr;

    Target() = default;
    Target(const Target& o);

    const engine::Color& TargetColor() const { return targetColor; }
    bool NeedBoxIndicator() const { return needBoxIndicator; }
    bool NeedArrowIndicator() const { return needArrowIndicator; }
    bool NeedDistanceText() const { return needDistanceText; }

    /// The raft's health from its `Player`, or, without one, from its `Enemy`; 0 with neither.
    int GetHealth() const;
    /// The raft's damage, chosen the same way.
    int GetDamage() const;
    /// Whether the raft's `Enemy` is the stage boss; false for a raft without one.
    bool GetIsBoss() const;
    /// World distance from `cameraPosition` to the marker.
    float GetDistanceFromCamera(const glm::vec3& cameraPosition) const;

    /// The `Enemy` of the marked raft, or null.
    Enemy* RaftEnemy() const;
    /// The `Player` of the marked raft, or null.
    Player* RaftPlayer() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;
};
