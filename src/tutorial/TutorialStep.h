#pragma once
#include <string_view>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
}  // namespace engine

class TutorialController;

/// A detector of the training's steps. On the player's raft (the object with its rigid body, so
/// that it hears what every cell touches) it finishes step 1 when the raft touches a floating
/// raft piece and step 2 when it then touches a floating crew member. On the rafts named
/// "Enemy Raft" and "Boss Raft" it finishes step 3, then step 4, when its raft leaves the water
/// beaten. Each step only follows the one before it. On the player's raft only contacts with its
/// hull count, so that a magnet's wide range brushing a piece or a crew member collects nothing.
///
/// A raft leaves the water when its own object is switched off (a beaten enemy goes back to its
/// pool that way). The scene's unload also disables everything, with the objects still on; that
/// is no defeat, so a player who skips the training mid-fight reports no beaten raft.
class TutorialStep final : public engine::Behaviour<TutorialStep> {
public:
    static constexpr std::string_view kEnemyRaftName = "Enemy Raft";
    static constexpr std::string_view kBossRaftName = "Boss Raft";

    TutorialController* tController = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;
};
