#pragma once
#include "meta/IndicatorObjectPool.h"

/// The scene's pool of arrow widgets for the off-screen indicator.
class ArrowObjectPool final : public engine::Behaviour<ArrowObjectPool, IndicatorObjectPool> {
public:
    /// The pool of the scene that woke one last; cleared when that pool goes with its scene.
    static ArrowObjectPool* current;

    ArrowObjectPool() = default;
    ArrowObjectPool(const ArrowObjectPool&) = default;
    ~ArrowObjectPool() override;

    void Awake() override;
};
