/*
 * Takes a collected raft piece off the water and queues it under its kind. ReturnToPool parks the
 * piece, PickAPool matches its type string against the StringManager names and passes it to the
 * generator, and deactivation ends the sequence. The active flag doubles as the mark that a piece
 * is not yet queued.
 */
#include "spawning/FloatingRaft.h"

#include "core/StringManager.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "spawning/RaftGenerator.h"

void FloatingRaft::ReturnToPool() {
    if (!gameObject().activeSelf()) return;
    // Leaving the generator's holder of active pieces also lowers that holder's child count, which
    // makes room under the generator's cap.
    transform().SetParent(poolParent, true);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    PickAPool();
    gameObject().SetActive(false);
}

void FloatingRaft::PickAPool() {
    const StringManager* names = StringManager::instance;
    if (!raftGenerator || !names) {
        services().log().Write("FloatingRaft: \"" + gameObject().name() +
                               "\" has no raft generator or the scene no StringManager, so it joins no pool");
        return;
    }
    using Kind = RaftGenerator::Kind;
    // Holds pointers, so no strings are copied; built at each call, so it reads the current
    // StringManager.
    const struct {
        const std::string* typeName;
        Kind kind;
    } order[] = {
        {&names->regularTypeRaft, Kind::Regular},
        {&names->magnetTypeRaft, Kind::Magnet},
        {&names->fanTypeRaft, Kind::Fan},
        {&names->towerTypeRaft, Kind::Tower},
        {&names->tentTypeRaft, Kind::Tent},
        {&names->greenTurretTypeRaft, Kind::GreenTurret},
        {&names->redTurretTypeRaft, Kind::RedTurret},
        {&names->blueTurretTypeRaft, Kind::BlueTurret},
    };
    for (const auto& entry : order) {
        if (type == *entry.typeName) {
            raftGenerator->AddBackToPool(entry.kind, gameObject());
            return;
        }
    }
    services().log().Write("FloatingRaft: \"" + gameObject().name() + "\" has type \"" + type +
                           "\", which is none of the raft types of StringManager, so it joins no pool");
}

void FloatingRaft::OnCloned(const engine::CloneMap& map) {
    poolParent = map.Remap(poolParent);
    raftGenerator = map.Remap(raftGenerator);
}
