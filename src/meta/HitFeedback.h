#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace engine

class Enemy;
class Player;

/// Says on screen that a raft took a hit: whenever the health of the player's raft or of an
/// enemy raft on the water drops, the struck cell (the one nearest its foe) flashes, splinters
/// fly off it, and the lost health floats up from it as a number (hits in quick turn add up). Everything it shows is made
/// with the scene and taken from small pools, so nothing is made while a level runs; with every
/// number or burst in use, the oldest is taken again. Watching the health, not the fight, makes
/// every loss show: a fight's tick, a barrel's blast. An enemy raft that goes down breaks apart:
/// splinters burst from its cells as it leaves the water.
class HitFeedback final : public engine::Behaviour<HitFeedback> {
public:
    static constexpr float kNumberSeconds = 0.9f;
    static constexpr float kFlashSeconds = 0.14f;
    /// How far a number rises over its time, in canvas units.
    static constexpr float kNumberRise = 110.0f;
    /// How far apart numbers of hits in quick turn stand, in canvas units.
    static constexpr float kNumberSpread = 70.0f;
    static constexpr std::size_t kFlashes = 8;
    /// Hits on one raft this soon after its last number add to that number.
    static constexpr float kAddUpSeconds = 0.35f;

    // Scene values.
    Player* player = nullptr;
    std::vector<Enemy*> enemies;
    /// Texts under the canvas, switched off until used.
    std::vector<engine::Text*> numbers;
    /// Bursts in the world, one shot each.
    std::vector<engine::ParticleSystem*> splinters;
    /// What a struck deck shows for a moment.
    std::shared_ptr<engine::Material> flash;
    /// The colour of a number over the player's raft (a loss) and over an enemy's (a hit landed).
    engine::Color playerLoss{1.0f, 0.36f, 0.28f, 1.0f};
    engine::Color enemyLoss{1.0f, 0.88f, 0.3f, 1.0f};

    void Start() override;
    void LateUpdate() override;
    /// Every flashing deck gets its own look back.
    void OnDisable() override { EndFlashes(0.0, true); }

    /// Shows a hit of `amount` on the raft whose cells are `cells`, struck from the side of `from`.
    void Hit(const std::vector<engine::GameObject*>& cells, const glm::vec3& from, int amount, bool playersRaft);

private:
    struct Number {
        glm::vec3 at{0.0f};
        double since = -1.0;
        engine::Color color;
        /// Sideways on the canvas, so numbers of hits in quick turn stand side by side.
        float across = 0.0f;
        /// The raft it tells of (its cells) and what it has lost so far: hits in quick turn add up.
        const void* raft = nullptr;
        int total = 0;
    };
    struct Flash {
        engine::MeshRenderer* deck = nullptr;
        std::shared_ptr<engine::Material> was;
        double since = -1.0;
    };
    void Watch(int& last, int health, const std::vector<engine::GameObject*>& cells, const glm::vec3& from,
               bool playersRaft);
    void PlaceNumbers(double now);
    /// Splinters from every burst of the pool, spread over a raft of `cells` cells about `at`.
    void BreakApart(const glm::vec3& at, int cells);
    void EndFlashes(double now, bool all);

    std::vector<int> healths_;
    /// Where each enemy raft was last seen afloat, and how many cells it had: a sunk raft's
    /// cells are gone and it is moved away before anyone sees it go.
    std::vector<char> afloat_;
    std::vector<glm::vec3> lastAt_;
    std::vector<int> lastCells_;
    std::vector<Number> shown_;
    std::array<Flash, kFlashes> flashes_{};
    std::size_t nextNumber_ = 0, nextSplinter_ = 0, nextFlash_ = 0;
};
