#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace scenes {

/// Shows `target` while any of the `watched` objects is shown and none of the `unless` ones: the
/// controls that several panels share (a result panel for three-stage levels and one for five)
/// follow whichever is open, and go away under the loading screen. Checked after every frame's
/// updates; it only switches when the answer changes.
class ShowWhileAny final : public engine::Behaviour<ShowWhileAny> {
public:
    std::vector<engine::GameObject*> watched;
    std::vector<engine::GameObject*> unless;
    engine::GameObject* target = nullptr;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace scenes
