// A level at its heaviest, for the benchmarks that time one: the player's raft grown to every cell
// of its template through the raft's own growth, every crew place filled, and the five rafts of
// the enemy pool, grown and crewed, lying in a row ahead of it.
#pragma once
#include <algorithm>
#include <string>

#include "enemy/Enemy.h"
#include "enemy/EnemyMovement.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "player/Player.h"
#include "raft/RaftPart.h"

namespace full_raft {

constexpr int kEnemyRafts = 5;

inline int ActiveCells(const Player& player) {
    int n = 0;
    for (const engine::GameObject* cell : player.raftParts) n += cell->activeSelf() ? 1 : 0;
    return n;
}

// Attaches every cell the raft can reach, ring by ring through the cells' own growth; seven cells
// in twenty get a special kind, in a fixed order.
inline void FillRaft(Player& player) {
    int made = 0;
    for (bool grew = true; grew;) {
        grew = false;
        for (engine::GameObject* object : player.raftParts) {
            if (!object->activeSelf()) continue;
            RaftPart* cell = object->GetComponent<RaftPart>();
            while (engine::GameObject* next = cell ? cell->FindInactiveNeighbour() : nullptr) {
                const glm::vec3 at = next->transform().position();
                switch (made++ % 20) {
                    case 4:
                        cell->CreateNewGreenTurretRaft(at);
                        break;
                    case 8:
                        cell->CreateNewFanRaft(at);
                        break;
                    case 10:
                        cell->CreateNewBlueTurretRaft(at);
                        break;
                    case 12:
                        cell->CreateNewTowerRaft(at);
                        break;
                    case 14:
                        cell->CreateNewRedTurretRaft(at);
                        break;
                    case 16:
                        cell->CreateNewTentRaft(at);
                        break;
                    case 18:
                        cell->CreateNewMagnetRaft(at);
                        break;
                    default:
                        cell->CreateNewRaft(at);
                        break;
                }
                grew = true;
            }
        }
    }
    // Every crew place taken, both kinds in turn.
    RaftPart* first = nullptr;
    for (engine::GameObject* object : player.raftParts)
        if (object->activeSelf() && (first = object->GetComponent<RaftPart>())) break;
    for (int kind = 0; first && !player.CheckIfCapacityFull(); ++kind) {
        const int before = player.Capacity();
        first->AddNewUnit(1 + kind % 2);
        if (player.Capacity() == before) break;
    }
}

// The enemy pool, grown and crewed, in a row ahead of the raft (the views look from +x toward
// -x), held still so the timed frames show the same thing.
inline int PlaceEnemies(engine::Scene& scene, const Player& player, engine::Camera& camera) {
    const glm::vec3 raft = player.gameObject().transform().position();
    float ahead = raft.x;
    for (const engine::GameObject* cell : player.raftParts)
        if (cell->activeSelf()) ahead = std::min(ahead, cell->transform().position().x);
    int inView = 0;
    for (int i = 0; i < kEnemyRafts; ++i) {
        engine::GameObject* object = scene.Find("Enemy Raft " + std::to_string(i + 1));
        Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
        if (!enemy) continue;
        object->SetActive(true);
        enemy->StartSetup(8 + 4 * i, 12 + 4 * i, 3, false);
        const float across = (static_cast<float>(i) - 2.0f) * 6.5f;
        const float further = (i % 2 == 0) ? 9.0f : 18.0f;
        object->transform().SetPosition({ahead - further, raft.y, raft.z + across});
        if (enemy->movementController) enemy->movementController->StopMoving();
        const glm::vec3 v = camera.WorldToViewportPoint(object->transform().position());
        inView += v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f ? 1 : 0;
    }
    return inView;
}

}  // namespace full_raft
