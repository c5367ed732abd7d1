#pragma once
#include <vector>

class Enemy;
class HitFeedback;
class Player;

namespace engine {
class GameObject;
}

namespace scenes {

class SceneKit;

/// The level's hit feedback: a pool of damage numbers on the canvas, a pool of splinter bursts in
/// the world and the flash a struck deck shows, watching the player's raft and `enemies`.
class HitFeedbackBuilder {
public:
    static constexpr int kNumbers = 12;
    static constexpr int kSplinters = 6;

    static HitFeedback& Build(SceneKit& kit, engine::GameObject& canvas, Player& player,
                              const std::vector<Enemy*>& enemies);
};

}  // namespace scenes
