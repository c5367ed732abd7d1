#pragma once
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class GameObject;
class Material;
}  // namespace engine

class ObjectPool;
class RaftCell;
class Turret;

namespace scenes {

class SceneKit;

/// The pieces both sides' raft templates are made of, drawn with the kit's materials: turrets,
/// fans, magnets, tents, towers, crew characters, a deck with its edges. Sizes are in a cell's
/// local units (the grid spacing is 0.692).
class RaftPieces {
public:
    /// Half the cell's side: where the edges are.
    static constexpr float kHalfCell = 0.34f;

    enum class Colour { Green, Blue, Red };

    /// A turret named "GreenTurret", "BlueTurret" or "RedTurret" under `parent`, inactive: its
    /// base, the rotator with the barrel and its gun (firing from `pool` on `layer`, toward the
    /// aim point in front of it), two hidden gunners, the appear effect, and the firing animation
    /// on its own object.
    static Turret& MakeTurret(SceneKit& kit, engine::GameObject& parent, Colour colour, ObjectPool* pool,
                              int layer, std::shared_ptr<engine::Material> gunnerPaint);
    /// A fan under `parent`, inactive: child 0 the base, child 1 the engine mount (child 0 the
    /// engine, its child 0 the hub, whose child 0 is the propeller), child 2 the point it faces.
    static engine::GameObject& MakeFan(SceneKit& kit, engine::GameObject& parent);
    /// A magnet, inactive: child 0 the coil, child 1 the core, child 2 the ring of its range; its
    /// trigger capsule is the pull range, on the magnet layer.
    static engine::GameObject& MakeMagnet(SceneKit& kit, engine::GameObject& parent, float range);
    static engine::GameObject& MakeTent(SceneKit& kit, engine::GameObject& parent);
    static engine::GameObject& MakeTower(SceneKit& kit, engine::GameObject& parent);
    /// A crew character on `layer`: the animator, the animation events' receiver with one gun
    /// (firing from `pool` on the same layer) and the figure.
    static engine::GameObject& MakeCharacter(
        SceneKit& kit, engine::GameObject& parent, const std::string& name, int layer,
        std::shared_ptr<engine::Material> paint, ObjectPool* pool,
        const std::shared_ptr<const engine::AnimatorController>& animation);
    /// The deck as a cell's child 0: a plank mesh with, as its children, the planks (0), the outline
    /// walls (1 to 4, inactive) and the corner splashes (5 to 8: bottom left, bottom right, upper
    /// left, upper right) unless `corners` is false.
    static engine::GameObject& MakeDeck(SceneKit& kit, engine::GameObject& cell, bool corners);
    /// A corner splash (a little foam) at a corner of the deck, in the deck's scaled space.
    static engine::GameObject& MakeCorner(SceneKit& kit, engine::GameObject& parent, const std::string& name,
                                          float x, float z);
    /// The four fences in a holder: left (-z), right (+z), front (-x), back (+x), in that order,
    /// set as `part`'s fences.
    static engine::GameObject& MakeFences(SceneKit& kit, engine::GameObject& cell, RaftCell& part);
    /// A cell template's object, inactive under `templates`: tagged as a raft part on `layer`, with
    /// the cell's trigger over its deck.
    static engine::GameObject& MakeCell(SceneKit& kit, engine::GameObject& templates, const std::string& name,
                                        int layer);
};

}  // namespace scenes
