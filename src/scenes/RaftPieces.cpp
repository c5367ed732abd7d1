/*
 * Builds the parts of a raft cell as small trees of named objects: each method makes a root under
 * the parent it is given, hangs meshes and components on it and returns it, or for a turret its
 * Turret component. No state is kept between calls; objects and paints come from the kit. The
 * order in which children are made is part of the result, since they are found by index. A cell is
 * therefore put together with MakeCell first, then MakeDeck, then MakeFences, which also needs the
 * cell's RaftCell.
 */
#include "scenes/RaftPieces.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/StringManager.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "player/UnitAnimationController.h"
#include "raft/RaftCell.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneStrings.h"
#include "spawning/Fan.h"
#include "spawning/Magnet.h"
#include "weapons/BlueTurret.h"
#include "weapons/GreenTurret.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/RedTurret.h"

namespace scenes {
namespace {

// The deck is a unit cube scaled to the cell; its children are placed in that scaled space.
constexpr glm::vec3 kDeckScale{0.68f, 0.12f, 0.68f};

}  // namespace

// The head, barrel and gun hang under the rotator, so turning that one transform swings them
// together, while the base and the gunners stay put on the turret's root.
Turret& RaftPieces::MakeTurret(SceneKit& kit, engine::GameObject& parent, Colour colour, ObjectPool* pool,
                               int layer, std::shared_ptr<engine::Material> gunnerPaint) {
    const char* name = colour == Colour::Green  ? "GreenTurret"
                       : colour == Colour::Blue ? "BlueTurret"
                                                : "RedTurret";
    std::shared_ptr<engine::Material> paint = colour == Colour::Green  ? kit.green
                                              : colour == Colour::Blue ? kit.blue
                                                                       : kit.red;
    engine::GameObject& object = kit.Make(name, &parent, false);
    object.transform().SetLocalPosition({0.0f, 0.08f, 0.0f});
    Turret* turret = nullptr;
    // A new colour needs its own line here: the choices of name, paint and mesh fall through to
    // red, but this pointer is set only by an exact match and is used below without a test.
    if (colour == Colour::Green) turret = &object.AddComponent<GreenTurret>();
    if (colour == Colour::Blue) turret = &object.AddComponent<BlueTurret>();
    if (colour == Colour::Red) turret = &object.AddComponent<RedTurret>();
    kit.Shape(object, "Base", MeshNames::kTurretBase, {0.0f, 0.06f, 0.0f}, glm::vec3(1.0f), kit.metal);
    engine::GameObject& rotator = kit.Make("Rotator", &object);
    rotator.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    // Each colour has its own head and gun, so turrets are told apart by shape too.
    const char* head = colour == Colour::Green  ? MeshNames::kGreenTurretHead
                       : colour == Colour::Blue ? MeshNames::kBlueTurretHead
                                                : MeshNames::kRedTurretHead;
    const char* barrel = colour == Colour::Green  ? MeshNames::kGreenTurretGun
                         : colour == Colour::Blue ? MeshNames::kBlueTurretGun
                                                  : MeshNames::kRedTurretGun;
    kit.Shape(rotator, "Housing", head, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), paint);
    kit.Shape(rotator, "Barrel", barrel, {0.0f, 0.0f, 0.25f}, glm::vec3(1.0f), kit.metal);
    engine::GameObject& gunObject = kit.Make("Gun", &rotator);
    // The gun is 0.44 in front of the rotator's axis and its aim point 0.56 further, so the aim is
    // 1.0 out at the same height and the line of fire is level along the rotator's +z.
    gunObject.transform().SetLocalPosition({0.0f, 0.0f, 0.44f});
    auto& gun = gunObject.AddComponent<ProjectileSpawner>();
    gun.projectilePool = pool;
    gun.layerM = layer;
    gun.directionPoint = &kit.Make("Aim", &gunObject);
    gun.directionPoint->transform().SetLocalPosition({0.0f, 0.0f, 0.56f});
    turret->guns = {&gun};
    turret->turretRotator = &rotator.transform();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& gunner = kit.Make(i == 0 ? "Gunner 1" : "Gunner 2", &object, false);
        gunner.transform().SetLocalPosition({i == 0 ? -0.18f : 0.18f, 0.12f, -0.18f});
        kit.Shape(gunner, "Figure", MeshNames::kGunner, {0.0f, 0.1f, 0.0f}, glm::vec3(1.0f), gunnerPaint);
        (i == 0 ? turret->gunner1 : turret->gunner2) = &gunner;
    }
    engine::GameObject& appear = kit.Make("Appear", &object);
    auto& effect = appear.AddComponent<engine::ParticleSystem>();
    // With play on awake and looping off, showing the turret does not start the effect by itself;
    // it has to be played through the turret's pointer.
    effect.SetPlayOnAwake(false);
    effect.SetLoop(false);
    effect.SetDuration(0.4f);
    turret->appear = &effect;
    turret->m_animator = &object.AddComponent<engine::Animator>(Turret::FiringController(
        SceneStrings::kStartFiring, SceneStrings::kStopFiring, kit.scene().runtime().services().log()));
    return *turret;
}

engine::GameObject& RaftPieces::MakeFan(SceneKit& kit, engine::GameObject& parent) {
    engine::GameObject& object = kit.Make("Fan", &parent, false);
    auto& fan = object.AddComponent<Fan>();
    kit.Shape(object, "Base", MeshNames::kFanBase, {0.0f, 0.08f, 0.0f}, glm::vec3(1.0f), kit.metal);
    engine::GameObject& mount = kit.Make("Engine Mount", &object);
    mount.transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    engine::GameObject& engineMesh =
        kit.Shape(mount, "Engine", MeshNames::kFanEngine, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), kit.metal);
    // The hub sits behind the engine, in its guard.
    engine::GameObject& hub = kit.Make("Hub", &engineMesh);
    hub.transform().SetLocalPosition({0.0f, 0.0f, -0.155f});
    kit.Shape(hub, "Propeller", MeshNames::kFanPropeller, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), kit.canvas);
    engine::GameObject& target = kit.Make("Look Target", &object);
    target.transform().SetLocalPosition({0.0f, 0.25f, 1.0f});
    // The component gets the mount rather than the engine mesh, so a turn of the mount carries
    // engine, hub and propeller along. The target is one unit along +z at the mount's own height
    // of 0.25, which makes the starting direction level.
    fan.engine = &mount.transform();
    fan.lookAtTarget = &target.transform();
    return object;
}

engine::GameObject& RaftPieces::MakeMagnet(SceneKit& kit, engine::GameObject& parent, float range) {
    engine::GameObject& object = kit.Make("Magnet", &parent, false);
    object.transform().SetLocalPosition({0.0f, 0.06f, 0.0f});
    object.SetLayer(SceneLayers::kMagnet);
    kit.Shape(object, "Coil", MeshNames::kMagnetBody, {0.0f, 0.12f, 0.0f}, glm::vec3(1.0f), kit.magnetRed);
    kit.Shape(object, "Core", MeshNames::kMagnetPoles, {0.0f, 0.24f, 0.0f}, glm::vec3(1.0f), kit.metal);
    // The ring is scaled by the diameter while the capsule below takes the radius, so the two
    // agree for a mesh one unit across: a range of 1.5 gives a scale of 3.0 and a radius of 1.5.
    // Change them together.
    kit.Shape(object, "Range", MeshNames::kMagnetRange, {0.0f, 0.0f, 0.0f},
              {2.0f * range, 0.005f, 2.0f * range}, kit.foam);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(range);
    capsule.SetHeight(1.0f);
    capsule.SetTrigger(true);
    object.AddComponent<Magnet>();
    return object;
}

// Shape paints a mesh with one material; the pole's renderer is then given a list of two, in which
// wood has to stay first for red to land on the pennant.
engine::GameObject& RaftPieces::MakeTent(SceneKit& kit, engine::GameObject& parent) {
    engine::GameObject& object = kit.Make("Tent", &parent, false);
    kit.Shape(object, "Roof", MeshNames::kTent, {0.0f, 0.18f, 0.0f}, glm::vec3(1.0f), kit.canvas);
    // The pole's pennant is in the second colour.
    kit.Shape(object, "Pole", MeshNames::kTentPole, {0.0f, 0.4f, 0.0f}, glm::vec3(1.0f), kit.wood)
        .GetComponent<engine::MeshRenderer>()
        ->SetSharedMaterials({kit.wood, kit.red});
    return object;
}

engine::GameObject& RaftPieces::MakeTower(SceneKit& kit, engine::GameObject& parent) {
    engine::GameObject& object = kit.Make("Tower", &parent, false);
    kit.Shape(object, "Post", MeshNames::kTowerFrame, {0.0f, 0.35f, 0.0f}, glm::vec3(1.0f), kit.wood);
    // The lookout's roof is in the second colour.
    kit.Shape(object, "Lookout", MeshNames::kTowerLookout, {0.0f, 0.75f, 0.0f}, glm::vec3(1.0f), kit.plank)
        .GetComponent<engine::MeshRenderer>()
        ->SetSharedMaterials({kit.plank, kit.red});
    return object;
}

engine::GameObject& RaftPieces::MakeCharacter(
    SceneKit& kit, engine::GameObject& parent, const std::string& name, int layer,
    std::shared_ptr<engine::Material> paint, ObjectPool* pool,
    const std::shared_ptr<const engine::AnimatorController>& animation) {
    engine::GameObject& character = kit.Make(name, &parent);
    character.SetLayer(layer);
    character.AddComponent<engine::Animator>(animation);
    // The figure's gun is in the second colour.
    kit.Shape(character, "Figure", MeshNames::kCrew, {0.0f, 0.12f, 0.0f}, glm::vec3(1.0f), paint)
        .GetComponent<engine::MeshRenderer>()
        ->SetSharedMaterials({paint, kit.metal});
    engine::GameObject& gunObject = kit.Make("Gun", &character);
    gunObject.transform().SetLocalPosition({0.0f, 0.12f, 0.08f});
    auto& gun = gunObject.AddComponent<ProjectileSpawner>();
    gun.projectilePool = pool;
    gun.layerM = layer;
    gun.directionPoint = &kit.Make("Aim", &gunObject);
    gun.directionPoint->transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    // Without a pool the figure and its gun object are still made, but the character gets no
    // receiver for its animation's firing events.
    if (pool) character.AddComponent<UnitAnimationController>().guns = {&gun};
    return character;
}

// Whatever hangs under the deck inherits its flattened scale, so offsets here are fractions of the
// deck: 0.5 along x or z is 0.5 * 0.68 = 0.34, the cell's edge, and 0.5 in y is 0.5 * 0.12 = 0.06,
// the deck's top.
engine::GameObject& RaftPieces::MakeDeck(SceneKit& kit, engine::GameObject& cell, bool corners) {
    engine::GameObject& deck =
        kit.Shape(cell, "Deck", MeshNames::kRaftPlank, {0.0f, 0.0f, 0.0f}, kDeckScale, kit.plank);
    // The centre at 0.52 less half the 0.04 height is 0.5, so the strip rests exactly on the
    // deck's top.
    kit.Shape(deck, "Planks", "Cube", {0.0f, 0.52f, 0.0f}, {0.9f, 0.04f, 0.12f}, kit.wood);
    // The outline walls along the edges: left (-z), right (+z), front (-x), back (+x).
    const struct {
        const char* name;
        glm::vec3 at, size;
    } walls[] = {{"Outline Left", {0.0f, 0.5f, -0.5f}, {1.0f, 0.3f, 0.05f}},
                 {"Outline Right", {0.0f, 0.5f, 0.5f}, {1.0f, 0.3f, 0.05f}},
                 {"Outline Front", {-0.5f, 0.5f, 0.0f}, {0.05f, 0.3f, 1.0f}},
                 {"Outline Back", {0.5f, 0.5f, 0.0f}, {0.05f, 0.3f, 1.0f}}};
    // The list's order fixes the walls' child indices, so a new piece must not go before or
    // between them.
    for (const auto& w : walls) kit.Shape(deck, w.name, "Cube", w.at, w.size, kit.rope).SetActive(false);
    // "Bottom" is the +x side and "Upper" the -x side, with left and right as for the walls.
    // Without corners the deck ends at child 4, so code that reads children 5 to 8 needs them
    // made.
    if (corners) {
        MakeCorner(kit, deck, "Bottom Left", 0.5f, -0.5f);
        MakeCorner(kit, deck, "Bottom Right", 0.5f, 0.5f);
        MakeCorner(kit, deck, "Upper Left", -0.5f, -0.5f);
        MakeCorner(kit, deck, "Upper Right", -0.5f, 0.5f);
    }
    return deck;
}

engine::GameObject& RaftPieces::MakeCorner(SceneKit& kit, engine::GameObject& parent, const std::string& name,
                                           float x, float z) {
    // After the deck's scale the splash is about 0.204 wide and 0.036 high, and its -0.3 becomes
    // 0.036 below the deck's middle.
    return kit.Shape(parent, name, MeshNames::kCornerSplash, {x, -0.3f, z}, {0.3f, 0.3f, 0.3f}, kit.foam);
}

engine::GameObject& RaftPieces::MakeCell(SceneKit& kit, engine::GameObject& templates,
                                         const std::string& name, int layer) {
    engine::GameObject& cell = kit.Make(name, &templates, false);
    cell.SetTag(std::string(SceneStrings::kRaftPartTag));
    cell.SetLayer(layer);
    // Cells are 0.692 apart, so a trigger 0.64 wide leaves 0.052 between neighbours and adjoining
    // cells do not overlap. Its 0.3 height around y = 0.1 reaches from -0.05 to 0.25.
    cell.AddComponent<engine::BoxCollider>(glm::vec3(0.64f, 0.3f, 0.64f), glm::vec3(0.0f, 0.1f, 0.0f))
        .SetTrigger(true);
    return cell;
}

engine::GameObject& RaftPieces::MakeFences(SceneKit& kit, engine::GameObject& cell, RaftCell& part) {
    engine::GameObject& fences = kit.Make("Fences", &cell);
    // The holder is not scaled, so unlike the deck's outline these offsets are in cell units: 0.34
    // - 0.02 = 0.32 keeps each fence just inside the edge.
    const float e = kHalfCell - 0.02f;
    kit.Shape(fences, "Left Fence", MeshNames::kFence, {0.0f, 0.14f, -e}, glm::vec3(1.0f), kit.wood);
    kit.Shape(fences, "Right Fence", MeshNames::kFence, {0.0f, 0.14f, e}, glm::vec3(1.0f), kit.wood);
    // The fence runs along x: the front and back ones are turned a quarter round.
    const glm::quat across = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    kit.Shape(fences, "Front Fence", MeshNames::kFence, {-e, 0.14f, 0.0f}, glm::vec3(1.0f), kit.wood)
        .transform()
        .SetLocalRotation(across);
    kit.Shape(fences, "Back Fence", MeshNames::kFence, {e, 0.14f, 0.0f}, glm::vec3(1.0f), kit.wood)
        .transform()
        .SetLocalRotation(across);
    // These indices follow the order of the four Shape calls above; moving one of those alone
    // would hand the cell the wrong side's fence.
    part.leftFence = &fences.GetChild(0);
    part.rightFence = &fences.GetChild(1);
    part.frontFence = &fences.GetChild(2);
    part.backFence = &fences.GetChild(3);
    return fences;
}

}  // namespace scenes
