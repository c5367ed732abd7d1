#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class AnimatorController;
class GameObject;
class Joystick;
class Transform;
class VirtualCamera;
}  // namespace engine

class CameraController;
class ColliderCreator;
class GameController;
class Player;
class PlayerMovement;
class RaftGenerator;
class StatsCanvas;

namespace scenes {

class SceneKit;
struct TuningData;
struct WeaponPools;

/// The player's raft as a scene holds it: the grid maker fills a 20 by 20 template (380 cells)
/// with copies of one cell, and the assembly tools wire and dress it once, while the scene is
/// built: names, neighbours, walking spots, magnets, tents, towers, red turrets, blue turret
/// aim, extra crew, crew figures, crew pace, fans, splashes, outlines, magnet paint and the
/// camera levels. Only the starting cell is on, with the starting crew.
///
/// A cell's children: 0 "Deck" (the mesh the bounding box measures; under it the planks, the
/// four outline walls and the four corner splashes), 1 "Fences", 2 "Specials" (fan, green and
/// blue turret), 3 "Units" (four crew slots), then what the tools add: 4 "Magnet", "Tent",
/// "Tower", "RedTurret", "Extra Units" (four more slots), the splash and the walking spots.
class PlayerRaftBuilder {
public:
    /// What the raft is connected to in its scene.
    struct Links {
        engine::Joystick* joystick = nullptr;
        RaftGenerator* raftGenerator = nullptr;
        GameController* gameController = nullptr;
        StatsCanvas* statsCanvas = nullptr;
        /// Where the raft starts (its centre, on the water).
        glm::vec3 start{0.0f};
        /// The training's damage rule.
        bool isTraining = false;
    };

    struct Raft {
        engine::GameObject* root = nullptr;
        Player* player = nullptr;
        PlayerMovement* movement = nullptr;
        CameraController* camera = nullptr;
        ColliderCreator* box = nullptr;
        engine::Transform* battleZoomInPoint = nullptr;
        /// Every cell in child order, which is the order of their names "Raft 1", "Raft 2", ...
        std::vector<engine::GameObject*> cells;
        engine::GameObject* startCell = nullptr;
        /// Views of levels 1 to 5 and the battle view.
        std::array<engine::VirtualCamera*, 5> levelViews{};
        engine::VirtualCamera* battleView = nullptr;
    };

    /// Builds the raft; `templates` is an inactive holder for the objects the tools copy.
    static Raft Build(SceneKit& kit, const TuningData& tuning, const WeaponPools& pools,
                      const std::shared_ptr<const engine::AnimatorController>& crewAnimation,
                      engine::GameObject& templates, const Links& links);
};

}  // namespace scenes
