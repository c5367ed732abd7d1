/*
 * Passes a copied map's references through the clone map; a pointer or list added to the class
 * needs its own line here.
 */
#include "progress/Map.h"

#include "engine/CloneMap.h"
#include "progress/NavigationManager.h"

void Map::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(spawnPoints);
    manager1 = map.Remap(manager1);
    manager2 = map.Remap(manager2);
    manager3 = map.Remap(manager3);
    manager4 = map.Remap(manager4);
    bossManager = map.Remap(bossManager);
    map.RemapAll(barrelPositions);
    map.RemapAll(unitPositions);
    map.RemapAll(raftPositions);
}
