#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Transform;
}

/// A patrol area of a map: a deck of movement points that enemy rafts draw their destinations
/// from. A drawn point stays out of the deck until the deck runs empty or is reset, so rafts
/// that share an area spread over its points.
class NavigationManager final : public engine::Behaviour<NavigationManager> {
public:
    /// The working deck; set in the scene.
    std::vector<engine::Transform*> movementPoints;
    /// The full deck, copied from `movementPoints` when the area wakes.
    std::vector<engine::Transform*> originalMovementPoints;

    void Awake() override;
    void OnSceneBuilt() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Draws a random point and takes it out of the deck.
    engine::Transform* GetPoint();
    /// Draws the point farthest from `me` (ties keep the earlier point) and takes it out of the deck.
    engine::Transform* GetFurthestPoint(const engine::Transform& me);
    /// Draws a point for a raft at `me` fleeing from `chaser`: nearer to `me` than to `chaser` and
    /// not the point named `current`, preferring one within 30 of `me`. Falls back to a random
    /// point of a full deck.
    engine::Transform* GetPointToRunAway(const engine::Transform& me, const engine::Transform& chaser,
                                         std::string_view current);
    /// Refills the deck when it is empty.
    void CheckIfListEmpty();
    /// Refills the deck from the full one.
    void ResetList();

private:
    engine::Transform* TakeAt(std::size_t index);
};
