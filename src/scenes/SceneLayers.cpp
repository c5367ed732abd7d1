#include "scenes/SceneLayers.h"

#include "engine/PhysicsWorld.h"

namespace scenes {

void SceneLayers::Apply(engine::PhysicsWorld& physics) {
    constexpr int kLayers = 32;
    for (int a = 0; a < kLayers; ++a)
        for (int b = a; b < kLayers; ++b) physics.SetLayerCollision(a, b, true);
    auto only = [&](int layer, std::initializer_list<int> meets) {
        for (int other = 0; other < kLayers; ++other) {
            bool on = false;
            for (int m : meets) on = on || m == other;
            physics.SetLayerCollision(layer, other, on);
        }
    };
    // Shots hit the other side's hull and the islands, never their own side or the supply.
    only(kPlayerCrew, {kDefault, kEnemyRaft});
    only(kEnemyCrew, {kDefault, kPlayerRaft});
    only(kMagnet, {kFloating});
    only(kAreaEdge, {kEnemyRaft});
    // Two enemy rafts pass each other by.
    physics.SetLayerCollision(kEnemyRaft, kEnemyRaft, false);
}

}  // namespace scenes
