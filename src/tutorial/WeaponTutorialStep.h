#pragma once
#include <string_view>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
}  // namespace engine

class TutorialControllerWeapon;

/// A detector of a weapon tutorial's steps. On the player's raft (the object with its rigid body,
/// so that it hears what every cell touches) it finishes step 1 when the raft touches a floating
/// turret piece of any colour, and step 2 when it then touches a floating crew member. On the raft
/// named "Enemy Raft" it finishes step 4 when that raft leaves the water beaten after the rafts
/// met (step 3). On the player's raft only contacts with its hull count, so that a magnet's wide
/// range brushing a piece or a crew member collects nothing.
///
/// A raft leaves the water when its own object is switched off; the scene's unload disables
/// everything with the objects still on, which beats nobody.
class WeaponTutorialStep final : public engine::Behaviour<WeaponTutorialStep> {
public:
    static constexpr std::string_view kEnemyRaftName = "Enemy Raft";

    TutorialControllerWeapon* tController = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;
};
