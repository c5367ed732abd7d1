#include "enemy/EnemyMovement.h"

#include "engine/CloneMap.h"
#include "progress/NavigationManager.h"

void EnemyMovement::OnCloned(const engine::CloneMap& map) {
    currentNavigationManager = map.Remap(currentNavigationManager);
}
