#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "scenes/MapData.h"
#include "spawning/RaftGenerator.h"

namespace scenes {

/// A tutorial bay's water (data/training.xml for the training, one file per weapon tutorial):
/// the bay with its islands, where the raft starts, the raft pieces and crew afloat for the first
/// steps, where the enemy raft (and, in the training, the boss) comes in with what it is built
/// of, and the points they roam.
///
/// The weapon tutorials add the colour of their turret (`weapon` on the root), give their pieces
/// kinds (`kind` on a piece: plain, magnet, fan, tower, tent, green, blue or red; plain when
/// absent), the enemy raft's build (`cells` and `crew` on `<enemy>`) and a budget of crew the
/// spawner floats in over the scene (`budget` on `<units>`, with `<spawn>` points).
struct TrainingData {
    static constexpr const char* kFile = "training.xml";

    struct Piece {
        glm::vec3 at{0.0f};
        RaftGenerator::Kind kind = RaftGenerator::Kind::Regular;
    };

    /// The water and islands, in the maps' form (its areas and spawn lists stay empty).
    MapData water;
    /// The turret colour a weapon tutorial teaches ("green", "blue", "red"); empty in the training.
    std::string weapon;
    std::vector<Piece> pieces;
    std::vector<glm::vec3> units;
    /// Crew the spawner floats in over the whole scene (0 floats none), at its own points (the
    /// crew points when there are none), so that it never floats crew onto the first ones.
    int unitBudget = 0;
    /// Crew per wave (`perWave` on `<units>`); 0 keeps the tuning's.
    int unitsPerWave = 0;
    std::vector<glm::vec3> unitSpawns;
    glm::vec3 enemyStart{0.0f};
    /// The enemy raft's cells (the starting one included) and crew, when the scene builds it.
    int enemyCells = 1;
    int enemyCrew = 1;
    std::optional<glm::vec3> bossStart;
    std::vector<glm::vec3> patrol;

    /// The first piece of `kind`, or null.
    const Piece* FirstOf(RaftGenerator::Kind kind) const;

    /// Reads `path`; with `needsBoss` (the training), a `<boss>` is required.
    static std::optional<TrainingData> Read(const std::string& path, float margin, std::string& error,
                                            bool needsBoss = true);
};

}  // namespace scenes
