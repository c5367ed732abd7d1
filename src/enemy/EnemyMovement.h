#pragma once
#include "engine/Component.h"

namespace engine {
class CloneMap;
}

class NavigationManager;

/// Steers an enemy raft between the points of its patrol area.
class EnemyMovement final : public engine::Behaviour<EnemyMovement> {
public:
    /// The patrol area whose points the raft roams; set in the scene or by the raft.
    NavigationManager* currentNavigationManager = nullptr;

    void SetNavigationManager(NavigationManager* nManager) { currentNavigationManager = nManager; }

    void OnCloned(const engine::CloneMap& map) override;
};
