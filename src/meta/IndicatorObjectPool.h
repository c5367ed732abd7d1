#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class Indicator;

/// The ready widgets of one kind of off-screen indicator: copies of `pooledObject`, made as
/// children of the pool when it starts, each hidden. A widget is free while its own object is
/// inactive. `BoxObjectPool` and `ArrowObjectPool` are the two pools of a scene.
class IndicatorObjectPool : public engine::Component {
public:
    // Scene values.
    /// The widget template; it carries an `Indicator`.
    engine::GameObject* pooledObject = nullptr;
    int pooledAmount = 1;
    /// Whether a pool with every widget in use makes one more. Growing creates objects while
    /// the level runs, so scenes size `pooledAmount` to the rafts that can be marked at once.
    bool willGrow = true;

    /// The made widgets, in the order they were made.
    std::vector<Indicator*> pooledObjects;

    /// Makes `pooledAmount` widgets.
    void Start() override;
    /// The first listed widget not in use; with none, a new one when `willGrow` is set, else null.
    /// The widget stays hidden: the caller activates it.
    Indicator* GetPooledObject();
    void DeactivateAllPooledObjects();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    IndicatorObjectPool() = default;
    /// A copy keeps the settings; it makes its own widgets when it starts.
    IndicatorObjectPool(const IndicatorObjectPool& o)
        : Component(o), pooledObject(o.pooledObject), pooledAmount(o.pooledAmount), willGrow(o.willGrow) {}

private:
    Indicator* Make();
};
