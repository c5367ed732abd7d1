#pragma once
// The templates the raft assembly tools copy and wire, laid out as a level scene holds them.
//
// A player cell:
//   Cell (RaftPart, trigger box, tag "Raft")
//     0 Deck (mesh)            children: 0 Planks, 1-4 the fences (walls, with meshes), 5-8 the corner
//     splashes 1 Units                  four crew slots, each a Unit with its first character 2 Fan inactive;
//     0 Base, 1 Engine Mount / 0 Engine / 0 Propeller Mount / 0 Propeller 3 Turrets GreenTurret and
//     BlueTurret, inactive; the blue one has a gun with a direction point
// so the magnet the tools add becomes child 4. Everything else (magnet, tent, tower, red turret,
// extra crew, second figures, water splash, walking spots) comes from the tools.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "player/Unit.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftPart.h"
#include "spawning/Fan.h"
#include "weapons/BlueTurret.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/RedTurret.h"

class Player;

namespace assembly_test {

inline constexpr float kSpacing = 0.692f;
inline constexpr float kCellBox = 0.6f;
inline constexpr int kSlotsPerCell = 4;
inline constexpr int kFenceChildren[4] = {1, 2, 3, 4};  // left, right, front, back under the deck

inline engine::GameObject& Make(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                                bool active = true) {
    engine::GameObject& o = s.CreateObject(name, parent);
    if (!active) o.SetActive(false);
    return o;
}

inline engine::GameObject& MakeMesh(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                                    bool active = true) {
    engine::GameObject& o = Make(s, name, parent, active);
    o.AddComponent<engine::MeshRenderer>("Cube");
    return o;
}

/// A fan: base, engine and propeller meshes at the places the paint tools look for them.
inline Fan& BuildFan(engine::Scene& s, engine::GameObject* parent) {
    engine::GameObject& fanObject = Make(s, "Fan", parent, false);
    Fan& fan = fanObject.AddComponent<Fan>();
    MakeMesh(s, "Base", &fanObject);
    engine::GameObject& mount = Make(s, "Engine Mount", &fanObject);
    engine::GameObject& motor = MakeMesh(s, "Engine", &mount);
    engine::GameObject& propellerMount = Make(s, "Propeller Mount", &motor);
    MakeMesh(s, "Propeller", &propellerMount);
    engine::GameObject& target = Make(s, "Look At", &fanObject);
    target.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    fan.engine = &motor.transform();
    fan.lookAtTarget = &target.transform();
    return fan;
}

/// A turret's rotator with `barrels` guns, each aiming at a point one unit ahead.
template <class T>
T& BuildTurret(engine::Scene& s, const std::string& name, engine::GameObject* parent, int barrels,
               ObjectPool* pool, bool active) {
    engine::GameObject& object = Make(s, name, parent, active);
    T& turret = object.AddComponent<T>();
    engine::GameObject& rotator = Make(s, "Rotator", &object);
    turret.turretRotator = &rotator.transform();
    for (int b = 0; b < barrels; ++b) {
        engine::GameObject& barrel = Make(s, "Barrel " + std::to_string(b + 1), &rotator);
        auto& gun = barrel.AddComponent<ProjectileSpawner>();
        engine::GameObject& aim = Make(s, "Aim", &barrel);
        aim.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        gun.directionPoint = &aim;
        gun.projectilePool = pool;
        turret.guns.push_back(&gun);
    }
    return turret;
}

/// A crew slot (or extra crew member) with its first character.
inline Unit& BuildCrewMember(engine::Scene& s, const std::string& name, engine::GameObject& holder) {
    engine::GameObject& slot = Make(s, name, &holder, false);
    Unit& unit = slot.AddComponent<Unit>();
    unit.SetupCharacter1(&Make(s, "Character1", &slot));
    return unit;
}

/// The player's cell template, under `parent`; `player` owns every copy.
inline engine::GameObject& BuildPlayerCell(engine::Scene& s, engine::GameObject* parent, Player* player,
                                           ObjectPool* bluePool, bool active = false) {
    engine::GameObject& cell = Make(s, "Cell", parent, active);
    cell.SetTag("Raft");
    RaftPart& part = cell.AddComponent<RaftPart>();
    part.player = player;
    cell.AddComponent<engine::BoxCollider>(glm::vec3(kCellBox, 0.2f, kCellBox)).SetTrigger(true);

    engine::GameObject& deck = MakeMesh(s, "Deck", &cell);
    deck.transform().SetLocalScale({kSpacing, 0.1f, kSpacing});
    MakeMesh(s, "Planks", &deck);
    part.leftFence = &MakeMesh(s, "Left Fence", &deck);
    part.rightFence = &MakeMesh(s, "Right Fence", &deck);
    part.frontFence = &MakeMesh(s, "Front Fence", &deck);
    part.backFence = &MakeMesh(s, "Back Fence", &deck);
    part.SetupBLParticle(&Make(s, "Bottom Left", &deck));
    part.SetupBRParticle(&Make(s, "Bottom Right", &deck));
    part.SetupULParticle(&Make(s, "Upper Left", &deck));
    part.SetupURParticle(&Make(s, "Upper Right", &deck));

    engine::GameObject& crew = Make(s, "Units", &cell);
    for (int u = 0; u < kSlotsPerCell; ++u)
        part.units.push_back(&BuildCrewMember(s, "Unit " + std::to_string(u + 1), crew).gameObject());

    part.SetupFan(&BuildFan(s, &cell).gameObject());
    engine::GameObject& turrets = Make(s, "Turrets", &cell);
    part.SetupGreenTurret(&Make(s, "GreenTurret", &turrets, false));
    part.SetupBlueTurret(
        &BuildTurret<BlueTurret>(s, "BlueTurret", &turrets, 1, bluePool, false).gameObject());
    return cell;
}

/// An enemy cell: 0 Model (mesh), 1 Fan.
inline EnemyRaftPart& BuildEnemyCell(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    engine::GameObject& cell = Make(s, name, parent);
    EnemyRaftPart& part = cell.AddComponent<EnemyRaftPart>();
    MakeMesh(s, "Model", &cell);
    part.fan = &BuildFan(s, &cell).gameObject();
    return part;
}

/// Everything the tools copy from, under one inactive holder.
struct Templates {
    engine::GameObject* holder = nullptr;
    engine::GameObject* cell = nullptr;
    engine::GameObject* magnet = nullptr;
    engine::GameObject* tent = nullptr;
    engine::GameObject* tower = nullptr;
    engine::GameObject* redTurret = nullptr;
    engine::GameObject* extraUnits = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* splash = nullptr;
    std::array<engine::GameObject*, 4> corners{};  // bottom left, bottom right, upper left, upper right
    ObjectPool* redPool = nullptr;
    ObjectPool* templatePool = nullptr;
};

/// The holder is turned by `holderYaw` degrees so that a template's world rotation differs from
/// its local one.
inline Templates BuildTemplates(engine::Scene& s, Player* player, int extraCrew = kSlotsPerCell,
                                float holderYaw = 0.0f) {
    Templates t;
    t.redPool = &Make(s, "Red Projectiles", nullptr).AddComponent<ObjectPool>();
    t.templatePool = &Make(s, "Template Projectiles", nullptr).AddComponent<ObjectPool>();
    t.holder = &Make(s, "Templates", nullptr, false);
    t.holder->transform().SetLocalEulerAngles({0.0f, holderYaw, 0.0f});
    t.cell = &BuildPlayerCell(s, t.holder, player, t.templatePool);

    t.magnet = &Make(s, "Magnet Template", t.holder, false);
    t.magnet->transform().SetLocalPosition({0.1f, 0.2f, -0.1f});
    t.magnet->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    MakeMesh(s, "Ring", t.magnet);
    MakeMesh(s, "Core", t.magnet);
    t.tent = &MakeMesh(s, "Tent Template", t.holder, false);
    t.tent->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    t.tent->transform().SetLocalEulerAngles({0.0f, 15.0f, 0.0f});
    t.tower = &MakeMesh(s, "Tower Template", t.holder, false);
    t.tower->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    t.tower->transform().SetLocalEulerAngles({0.0f, 25.0f, 0.0f});
    // Active, as a turret model usually is: the tool leaves its copies off.
    t.redTurret =
        &BuildTurret<RedTurret>(s, "Red Turret Template", t.holder, 2, t.templatePool, true).gameObject();

    t.extraUnits = &Make(s, "Extra Crew Template", t.holder);
    t.extraUnits->transform().SetLocalPosition({3.0f, 3.0f, 3.0f});
    for (int u = 0; u < extraCrew; ++u)
        BuildCrewMember(s, "Extra Unit " + std::to_string(u + 1), *t.extraUnits);

    t.character = &Make(s, "Figure Template", t.holder);
    MakeMesh(s, "Body", t.character);

    t.splash = &Make(s, "Water Splash", t.holder);
    t.splash->transform().SetLocalPosition({2.0f, 2.0f, 2.0f});
    t.splash->transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});

    const char* cornerNames[4] = {"BL Template", "BR Template", "UL Template", "UR Template"};
    for (int c = 0; c < 4; ++c) {
        t.corners[static_cast<std::size_t>(c)] = &Make(s, cornerNames[c], t.holder);
        t.corners[static_cast<std::size_t>(c)]->transform().SetLocalPosition(
            {0.1f * static_cast<float>(c + 1), 0.05f, 0.0f});
    }
    return t;
}

}  // namespace assembly_test
