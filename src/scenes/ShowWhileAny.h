#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace scenes {

/// Shows `target` while any of the `watched` objects is shown: the controls that several panels
/// share (a result panel for three-stage levels and one for five) follow whichever is open.
/// Checked after every frame's updates; it only switches when the answer changes.
class ShowWhileAny final : public engine::Behaviour<ShowWhileAny> {
public:
    std::vector<engine::GameObject*> watched;
    engine::GameObject* target = nullptr;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace scenes
