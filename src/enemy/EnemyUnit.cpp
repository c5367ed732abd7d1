#include "enemy/EnemyUnit.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"

void EnemyUnit::ResetUnit() {
    currentMovementPoint = nullptr;
    transform().SetLocalPosition(startingPosition);
    StopAllCoroutines();
    CancelInvoke();
    gameObject().SetActive(false);
}

void EnemyUnit::OnCloned(const engine::CloneMap& map) {
    currentMovementPoint = map.Remap(currentMovementPoint);
}
