#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

class Enemy;
class GameController;
class Player;

namespace scenes {

class SceneKit;
struct TuningData;
struct WeaponPools;

/// Enemy rafts as a scene holds them: a template raft whose grid the grid maker fills with
/// copies of one enemy cell, dressed once by the assembly tools (corner splashes, fan paint), its
/// turrets' guns pointed at the scene's pools on their first enabling; and copies of it for the
/// pool. Each raft lists its cells from the starting cell outward, so that the cells a build
/// switches on, in list order, make a compact raft. Every raft starts off the water, inactive.
///
/// A cell's children: 0 "Deck" (its children 1 to 4 the outline walls, 5 to 8 the corner splashes),
/// 1 "Fences", 2 "Specials" (magnet, fan, tower, tent, green, red and blue turret), 3 "Units" and 4
/// "Extra Units" (four crew slots each), 5 the walking spots.
class EnemyRaftBuilder {
public:
    struct Links {
        Player* player = nullptr;
        /// Null in the training, where beaten rafts report to no level.
        GameController* gameController = nullptr;
        /// Where the inactive rafts wait.
        glm::vec3 park{0.0f};
        bool isBoss = false;
        bool isTraining = false;
    };

    /// A raft template named `name`, with the grid and figures of `tuning.enemy` or `tuning.boss`.
    static Enemy& Build(SceneKit& kit, const TuningData& tuning, const WeaponPools& pools,
                        const std::shared_ptr<const engine::AnimatorController>& crewAnimation,
                        engine::GameObject& templates, const std::string& name, const Links& links);
    /// A copy of `original` named `name`, with its cells, crew and tools.
    static Enemy& Copy(SceneKit& kit, Enemy& original, const std::string& name);
};

}  // namespace scenes
