#pragma once
#include "meta/IndicatorObjectPool.h"

/// The scene's pool of box widgets for the off-screen indicator.
class BoxObjectPool final : public engine::Behaviour<BoxObjectPool, IndicatorObjectPool> {
public:
    /// The pool of the scene that woke one last; cleared when that pool goes with its scene.
    static BoxObjectPool* current;

    BoxObjectPool() = default;
    BoxObjectPool(const BoxObjectPool&) = default;
    ~BoxObjectPool() override;

    void Awake() override;
};
