#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

/// The name, health and damage label that floats over a raft.
class StatsCanvas final : public engine::Behaviour<StatsCanvas> {
public:
    engine::Text* healthText = nullptr;
    engine::Text* damageText = nullptr;
    engine::Text* nameText = nullptr;
    /// Set in the scene; the label does not turn by itself.
    engine::Transform* lookAtTarget = nullptr;
    bool isNameGenerated = false;

    void RefreshHealth(int health);
    void RefreshDamage(int damage);
    /// Gives the raft a player name ("Player#" and four digits) unless it has one already.
    void GenerateName();
    void GenerateBossName();
    /// A hidden label forgets its name, so the next showing draws a new one.
    void OnDisable() override;

    void OnCloned(const engine::CloneMap& map) override;
};
