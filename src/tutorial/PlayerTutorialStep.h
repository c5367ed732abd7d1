#pragma once
#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
}  // namespace engine

class TutorialController;

/// The second detector of the training's last two steps, on the player's raft beside its
/// `Player`: a cell of an enemy raft touching the raft's hull while neither raft is fighting
/// finishes step 3 (step 4 for the boss) at once, whatever the step before. Every such contact
/// performs the step again. The raft's other triggers (a magnet's wide range) reaching an enemy
/// count for nothing, as they start no fight either.
///
/// Place it after the `Player`, which starts a fight on the same contact: that contact then finds
/// the raft fighting, and the steps come when the rafts are beaten (`TutorialStep`). Placed
/// before, it would report a raft beaten at the first touch.
class PlayerTutorialStep final : public engine::Behaviour<PlayerTutorialStep> {
public:
    TutorialController* tController = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;
};
