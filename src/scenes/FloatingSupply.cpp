/*
 * Creates the objects that float on the water up front and hands them to their spawners as pools.
 * The sections for pieces, crew and barrels follow one pattern: set the spawner's figures from the
 * tuning, make the inactive objects under a holder far below the water, and add each to the pool.
 * Pieces and crew also get pointers to their spawner and to the park they return to, so both parks
 * are made first. The returned struct holds plain pointers to objects in the scene.
 */
#include "scenes/FloatingSupply.h"

#include <string>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneStrings.h"
#include "scenes/TuningData.h"
#include "spawning/Barrel.h"
#include "spawning/BarrelGenerator.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"
#include "weapons/ObjectPool.h"

namespace scenes {
namespace {

// Height given to the two parks and the barrel holder, which are the parents of the pooled
// objects.
constexpr float kParkDepth = -40.0f;

// Picks the shared material for a special piece's mark. A kind without a case falls back to plank,
// so a new special kind needs its own case here to look different from the raft piece under it.
std::shared_ptr<engine::Material> KindPaint(SceneKit& kit, int kind) {
    switch (kind) {
        case SceneStrings::Magnet:
            return kit.magnetRed;
        case SceneStrings::Fan:
            return kit.metal;
        case SceneStrings::Tower:
            return kit.wood;
        case SceneStrings::Tent:
            return kit.canvas;
        case SceneStrings::GreenTurret:
            return kit.green;
        case SceneStrings::RedTurret:
            return kit.red;
        case SceneStrings::BlueTurret:
            return kit.blue;
        default:
            return kit.plank;
    }
}

}  // namespace

// Fills the struct as it goes. The barrel members stay null when no points are given, so callers
// must allow for that.
FloatingSupply FloatingSupply::Build(SceneKit& kit, const TuningData& tuning,
                                     const std::vector<glm::vec3>& barrelPoints) {
    FloatingSupply s;
    engine::GameObject& water = kit.Make("Floating Supply");
    s.floatingRafts = &kit.Make("Floating Rafts", &water).transform();
    s.floatingUnits = &kit.Make("Floating Units", &water).transform();
    engine::GameObject& piecePark = kit.Make("Parked Rafts", &water);
    piecePark.transform().SetPosition({0.0f, kParkDepth, 0.0f});
    s.piecePark = &piecePark.transform();
    engine::GameObject& unitPark = kit.Make("Parked Units", &water);
    unitPark.transform().SetPosition({0.0f, kParkDepth, 0.0f});
    s.unitPark = &unitPark.transform();

    // Floating raft pieces: one pool per kind.
    engine::GameObject& raftCreator = kit.Make("Raft Creator");
    s.raftCreator = &raftCreator;
    auto& pieces = raftCreator.AddComponent<RaftGenerator>();
    s.raftGenerator = &pieces;
    pieces.spawnDelay = tuning.pieces.spawnDelay;
    pieces.numberOfRaftsToSpawn = tuning.pieces.perWave;
    pieces.maxNumberOfActiveRafts = tuning.pieces.maxActive;
    pieces.raftActiveParent = s.floatingRafts;
    for (int kind = 0; kind < SceneStrings::kKinds; ++kind) {
        // A reference to the spawner's own list, so the push_back below fills the spawner
        // directly. The loop number serves as the spawner's Kind and as the index of the type
        // names and piece tags, so those three must keep the same order.
        std::vector<engine::GameObject*>& pool = pieces.PoolOf(static_cast<RaftGenerator::Kind>(kind));
        const std::string type(SceneStrings::kTypeNames[static_cast<std::size_t>(kind)]);
        for (int i = 0; i < tuning.pieces.pool; ++i) {
            engine::GameObject& piece = kit.Make(type + " Piece " + std::to_string(i + 1), &piecePark, false);
            piece.SetTag(std::string(SceneStrings::kPieceTags[static_cast<std::size_t>(kind)]));
            piece.SetLayer(SceneLayers::kFloating);
            piece.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 0.4f, 0.6f)).SetTrigger(true);
            auto& floating = piece.AddComponent<FloatingRaft>();
            floating.type = type;
            // The piece carries its way back: the park to return to and the spawner it belongs to.
            floating.poolParent = s.piecePark;
            floating.raftGenerator = &pieces;
            kit.Shape(piece, "Plank", MeshNames::kFloatingPiece, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f),
                      kit.plank);
            // A special piece carries a small model of what it becomes.
            if (kind != SceneStrings::Regular)
                kit.Shape(piece, "Mark", MeshNames::PieceMark(kind), {0.0f, 0.12f, 0.0f}, glm::vec3(1.0f),
                          KindPaint(kit, kind));
            pool.push_back(&piece);
        }
    }
    // Switched off only once each pool is filled and the figures are set. The spawner sits on this
    // object, so switching the object on later is what lets it run.
    raftCreator.SetActive(false);

    // Floating crew.
    engine::GameObject& unitCreator = kit.Make("Unit Creator");
    s.unitCreator = &unitCreator;
    auto& units = unitCreator.AddComponent<UnitGenerator>();
    s.unitGenerator = &units;
    units.spawnDelay = tuning.units.spawnDelay;
    units.numberOfUnitsToSpawn = tuning.units.perWave;
    units.maxNumberOfActiveUnits = tuning.units.maxActive;
    units.unitActiveParent = s.floatingUnits;
    for (int i = 0; i < tuning.units.pool; ++i) {
        engine::GameObject& unit = kit.Make("Floating Unit " + std::to_string(i + 1), &unitPark, false);
        unit.SetTag(std::string(SceneStrings::kFloatingUnitTag));
        unit.SetLayer(SceneLayers::kFloating);
        unit.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 0.6f, 0.5f)).SetTrigger(true);
        auto& floating = unit.AddComponent<FloatingUnit>();
        floating.poolParent = s.unitPark;
        floating.unitGenerator = &units;
        // Alternates the two crew types: index 0 gives type 1 and index 1 gives type 2, so an even
        // pool splits in half. The swimmer's material below is chosen from the same value, so type
        // and look stay in step.
        floating.type = 1 + i % 2;
        kit.Shape(unit, "Swimmer", MeshNames::kSwimmer, {0.0f, 0.1f, 0.0f}, glm::vec3(1.0f),
                  floating.type == 1 ? kit.cloth : kit.skin);
        // A life ring in red and white.
        kit.Shape(unit, "Ring", MeshNames::kLifeRing, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), kit.red)
            .GetComponent<engine::MeshRenderer>()
            ->SetSharedMaterials({kit.red, kit.canvas});
        units.unitPool.push_back(&unit);
    }
    unitCreator.SetActive(false);

    // With no points there is neither pool nor spawner. Unlike the two creators above, the barrel
    // spawner is not switched off at the end of its section.
    if (!barrelPoints.empty()) {
        engine::GameObject& holder = kit.Make("Barrels");
        holder.transform().SetPosition({0.0f, kParkDepth, 0.0f});
        auto& pool = holder.AddComponent<ObjectPool>();
        s.barrels = &pool;
        for (int i = 0; i < tuning.barrels.pool; ++i) {
            engine::GameObject& object = kit.Make("Barrel " + std::to_string(i + 1), &holder, false);
            object.SetTag(std::string(SceneStrings::kBarrelTag));
            object.SetLayer(SceneLayers::kFloating);
            auto& barrel = object.AddComponent<Barrel>();
            // The collider and, further down, the model and the explosion are kept as pointers on
            // the barrel. Model and explosion are separate children, so either can be shown or
            // hidden without the other.
            barrel.m_collider = &object.AddComponent<engine::CapsuleCollider>();
            barrel.m_collider->SetRadius(0.3f);
            barrel.m_collider->SetHeight(0.7f);
            barrel.m_collider->SetTrigger(true);
            barrel.barrel = &kit.Shape(object, "Barrel Model", MeshNames::kBarrel, {0.0f, 0.1f, 0.0f},
                                       glm::vec3(1.0f), kit.barrel);
            // The warning marks in yellow.
            barrel.barrel->GetComponent<engine::MeshRenderer>()->SetSharedMaterials({kit.barrel, kit.gold});
            engine::GameObject& blast = kit.Make("Explosion", &object);
            barrel.explosionParticle = &blast.AddComponent<engine::ParticleSystem>();
            // Without this the explosion would play whenever the barrel is switched on. It has to
            // be started by a call, and then emits once for 0.6 seconds.
            barrel.explosionParticle->SetPlayOnAwake(false);
            barrel.explosionParticle->SetLoop(false);
            barrel.explosionParticle->SetDuration(0.6f);
            pool.pool.push_back(&object);
        }
        engine::GameObject& spawner = kit.Make("Barrel Creator");
        auto& generator = spawner.AddComponent<BarrelGenerator>();
        s.barrelGenerator = &generator;
        generator.pool = &pool;
        generator.spawnDelay = tuning.barrels.spawnDelay;
        generator.numberOfBarrelsToSpawn = tuning.barrels.perWave;
        generator.maxNumberOfActiveBarrels = tuning.barrels.maxActive;
        // Each point becomes a transform under the spawner, placed in world space. The spawner
        // keeps those transforms and not the vector, so the caller's list may go away after Build.
        for (std::size_t i = 0; i < barrelPoints.size(); ++i) {
            engine::GameObject& point = kit.Make("Barrel Point " + std::to_string(i + 1), &spawner);
            point.transform().SetPosition(barrelPoints[i]);
            generator.spawnPoints.push_back(&point.transform());
        }
    }
    return s;
}

}  // namespace scenes
