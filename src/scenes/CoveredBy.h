#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace scenes {

/// Takes `targets` away while any of `covers` is shown, and brings them back when the last one
/// goes: the main menu's controls under a chest opened over the menu, so nothing under the chest
/// can be tapped. Checked after every frame's updates; it switches only when a cover comes or goes.
class CoveredBy final : public engine::Behaviour<CoveredBy> {
public:
    std::vector<engine::GameObject*> targets;
    std::vector<engine::GameObject*> covers;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool covered_ = false;
};

}  // namespace scenes
