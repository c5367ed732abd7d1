/*
 * Ends a muzzle flash directly or after a delay, with both ways meeting in the overload without
 * arguments.
 */
#include "weapons/Muzzle.h"

#include "engine/GameObject.h"

namespace {
constexpr const char* kReturnToPool = "ReturnToPool";
}

const engine::OperationTable& Muzzle::Operations() const {
    static const engine::OperationTable table{
        engine::Op<static_cast<void (Muzzle::*)()>(&Muzzle::ReturnToPool)>(kReturnToPool),
    };
    return table;
}

void Muzzle::OnDisable() {
    CancelInvoke(kReturnToPool);
}

void Muzzle::ReturnToPool() {
    CancelInvoke(kReturnToPool);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Being inactive is what makes the flash free again for ObjectPool::GetObjectFromPool.
    gameObject().SetActive(false);
}

void Muzzle::ReturnToPool(float time) {
    CancelInvoke(kReturnToPool);
    Invoke(kReturnToPool, time);
}
