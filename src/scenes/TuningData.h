#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "core/Stats.h"

namespace scenes {

/// The tuning values of the scenes' templates (data/tuning.xml): the player's and the enemies'
/// rafts, the camera views, the crew's animation, the floating supply and its pools, the
/// projectile pools and the navigation mesh.
struct TuningData {
    static constexpr const char* kFile = "tuning.xml";

    struct Player {
        Stats stats;
        int capacity = 1;
        int healthFactor = 5;
        int damageFactor = 4;
        float speed = 3.0f;
        float fanFactor = 0.1f;
        /// The grid maker's rows and columns of the raft template.
        int rows = 20;
        int columns = 20;
    };
    struct View {
        glm::vec3 offset{0.0f};
        float fieldOfView = 60.0f;
        /// How far ahead of the raft (toward where the stick's up sails it) the view looks, so
        /// the raft sits below the picture's middle with the water it heads for above it.
        float ahead = 2.0f;
    };
    struct Camera {
        float blend = 2.0f;
        /// Views of levels 1 to 5.
        std::array<View, 5> levels{};
        /// The battle view of a fight started at each level's view (1 to 5).
        std::array<View, 5> battle{};
        /// Rings of cells (grid steps from the starting cell) that move the view to levels 2 to 5.
        std::array<int, 4> rings{2, 3, 5, 7};
    };
    struct Enemy {
        Stats stats;
        int healthFactor = 5;
        int damageFactor = 4;
        float checkMovementFrequency = 5.0f;
        float acceleration = 30.0f;
        int rows = 6;
        int columns = 8;
        /// Rafts in the pool (ordinary enemies only).
        int pool = 5;
    };
    struct Crew {
        float idle = 1.0f;
        float walk = 0.6f;
        float fire = 0.5f;
        float shotAt = 0.25f;
        float death = 1.0f;
    };
    struct Supply {
        float spawnDelay = 5.0f;
        int perWave = 5;
        int maxActive = 20;
        /// Ready objects (per piece kind for the floating pieces).
        int pool = 20;
    };
    struct Projectiles {
        int pool = 20;
        float speed = 15.0f;
        float accuracy = 100.0f;
        float maxFlightTime = 5.0f;
    };
    struct Muzzle {
        int pool = 20;
        float duration = 0.2f;
    };
    struct Navigation {
        float agentRadius = 1.0f;
        float cellSize = 0.5f;
        int maxAgents = 32;
        float placementDistance = 5.0f;
    };

    Player player;
    Camera camera;
    Enemy enemy;
    Enemy boss;
    Crew crew;
    Supply pieces;
    Supply units;
    Supply barrels;
    Projectiles crewProjectiles;
    Projectiles greenProjectiles;
    Projectiles blueProjectiles;
    Projectiles redProjectiles;
    Muzzle muzzle;
    Navigation navigation;

    /// Cells of a grid made by the grid maker with `rows` and `columns`.
    static int GridCells(int rows, int columns);

    /// The values in `path`, or nothing with `error` naming the first mistake.
    static std::optional<TuningData> Read(const std::string& path, std::string& error);
};

}  // namespace scenes
