#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class RaftPart;

/// Gives every listed cell of a raft template its magnet: a copy of the magnet template under
/// the cell, named "Magnet", handed to the cell. The template's own activity carries over, so an
/// inactive template gives magnets that wait for their cell to become a magnet cell.
///
/// Scene builders call `SetupMagnets` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class MagnetCreator final : public engine::Behaviour<MagnetCreator> {
public:
    // Scene values.
    std::vector<RaftPart*> rafts;
    engine::GameObject* magnetTemplate = nullptr;

    void OnEnable() override { SetupMagnets(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `PlaceMagnet` on every cell in list order, then the creator switches itself off. Later
    /// calls change nothing.
    void SetupMagnets();
    /// The copy sits at the template's local position relative to the cell and takes the
    /// template's world rotation.
    void PlaceMagnet(RaftPart& cell);

private:
    bool done_ = false;
};
