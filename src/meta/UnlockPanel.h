#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

/// Announces a newly unlocked special kind (or the weapons) after a level win.
class UnlockPanel final : public engine::Behaviour<UnlockPanel> {
public:
    /// One announcement per special kind, in kind order.
    std::vector<engine::GameObject*> objectsToUnlock;
    engine::GameObject* weaponToUnlock = nullptr;
    engine::GameObject* joystick = nullptr;

    /// Shows the announcement of kind `index` (0-based) and hides the joystick.
    void UnlockObject(int index);
    void UnlockWeapon();

    void OnCloned(const engine::CloneMap& map) override;
};
