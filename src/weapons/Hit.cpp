/*
 * Frees a hit effect at once or through a delayed call, which finds its method by name in the
 * operation table.
 */
#include "weapons/Hit.h"

#include "engine/GameObject.h"

namespace {
constexpr const char* kReturnToPool = "ReturnToPool";
}

const engine::OperationTable& Hit::Operations() const {
    // The cast picks the overload without arguments, as the bare name would be ambiguous.
    static const engine::OperationTable table{
        engine::Op<static_cast<void (Hit::*)()>(&Hit::ReturnToPool)>(kReturnToPool),
    };
    return table;
}

void Hit::OnDisable() {
    CancelInvoke(kReturnToPool);
}

void Hit::ReturnToPool() {
    CancelInvoke(kReturnToPool);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    gameObject().SetActive(false);
}

void Hit::ReturnToPool(float time) {
    CancelInvoke(kReturnToPool);
    Invoke(kReturnToPool, time);
}
