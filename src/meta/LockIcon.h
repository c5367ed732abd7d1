#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}

/// An icon of a special kind on a collection screen, with its lock badge: on and unlocked, or
/// off and locked. `RaftWeapon` (turrets) and `RaftObject` (the other kinds) are the two uses.
class LockIcon : public engine::Component {
public:
    engine::Image* m_image = nullptr;
    engine::Image* unlockedImage = nullptr;
    std::string onImage;
    std::string offImage;
    std::string unlocked;
    std::string locked;

    void TurnOn();
    void TurnOff();

    void OnCloned(const engine::CloneMap& map) override;
};
