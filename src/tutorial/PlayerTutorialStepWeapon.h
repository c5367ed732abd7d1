#pragma once
#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
}  // namespace engine

class TutorialControllerWeapon;

/// The weapon tutorial's detector of the rafts meeting, on the player's raft beside its `Player`:
/// the first time a cell of the enemy raft touches the raft's hull it finishes step 3 (the game
/// holds on screen 4), whether or not a fight has begun; later contacts do nothing. A boss raft's
/// cell would finish step 4 instead, and leave the first meeting still to come. The raft's other
/// triggers (a magnet's wide range) reaching an enemy count for nothing, as they start no fight.
class PlayerTutorialStepWeapon final : public engine::Behaviour<PlayerTutorialStepWeapon> {
public:
    TutorialControllerWeapon* tController = nullptr;
    /// Step 3 has been performed.
    bool didPutTutorial = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;
};
