#include "meta/ArrowObjectPool.h"

ArrowObjectPool* ArrowObjectPool::current = nullptr;

ArrowObjectPool::~ArrowObjectPool() {
    // The scene that held it is gone: a later scene without a pool must not reach into it.
    if (current == this) current = nullptr;
}

void ArrowObjectPool::Awake() {
    current = this;
}
