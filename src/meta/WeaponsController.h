#pragma once
#include <vector>

#include "engine/Component.h"

class RaftWeapon;

/// The weapons screen: switches on the icons of the turret kinds the player has unlocked.
class WeaponsController final : public engine::Behaviour<WeaponsController> {
public:
    /// The green, blue and red turret icons, in that order.
    std::vector<RaftWeapon*> raftObjects;

    /// Turns on each turret icon whose kind is unlocked; icons are never turned off here.
    void OnEnable() override;

    void OnCloned(const engine::CloneMap& map) override;
};
