#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

/// Gives every listed cell of a raft template a water splash: a copy of the splash template as a
/// child of the cell, a little above its origin, with the template's world rotation. The copy keeps the
/// template's name and is not handed to the cell; it belongs to the cell's look alone.
///
/// Scene builders call `PlaceSplashes` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the placer switches itself off.
class SplashPlacer final : public engine::Behaviour<SplashPlacer> {
public:
    /// Where the splash sits in its cell.
    static constexpr glm::vec3 kLocalPosition{0.0f, 0.377f, 0.0f};

    // Scene values.
    /// Cell objects.
    std::vector<engine::GameObject*> raftParts;
    engine::GameObject* splashTemplate = nullptr;

    void OnEnable() override { PlaceSplashes(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `PlaceSplash` on every cell in list order, then the placer switches itself off. Later calls
    /// change nothing.
    void PlaceSplashes();
    void PlaceSplash(engine::GameObject& cell);

private:
    bool done_ = false;
};
