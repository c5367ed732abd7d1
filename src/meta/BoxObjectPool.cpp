#include "meta/BoxObjectPool.h"

BoxObjectPool* BoxObjectPool::current = nullptr;

BoxObjectPool::~BoxObjectPool() {
    // The scene that held it is gone: a later scene without a pool must not reach into it.
    if (current == this) current = nullptr;
}

void BoxObjectPool::Awake() {
    current = this;
}
