#pragma once

class ObjectPool;

namespace scenes {

class SceneKit;
struct TuningData;

/// The scene's shared projectile pools (the crew's, one per turret colour) and muzzle flashes,
/// under holders below the water. Both sides fire from the same pools; a shot takes its side's
/// layer from the barrel that fires it.
struct WeaponPools {
    ObjectPool* crew = nullptr;
    ObjectPool* green = nullptr;
    ObjectPool* blue = nullptr;
    ObjectPool* red = nullptr;
    ObjectPool* muzzles = nullptr;

    static WeaponPools Build(SceneKit& kit, const TuningData& tuning);
};

}  // namespace scenes
