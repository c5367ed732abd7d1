#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}  // namespace engine

class RaftPart;

/// Wires every cell of a raft template to its grid neighbours from the cells' local positions,
/// then switches itself off. The order of `rafts` becomes the order of every neighbour list,
/// and with it every tie-break of growth and crew placement.
class RaftConnector final : public engine::Behaviour<RaftConnector> {
public:
    /// Spacing of the grid in local units.
    static constexpr float kSpacing = 0.692f;
    /// Largest distance at which a cell still counts as sitting on a neighbour's spot.
    static constexpr float kTolerance = 0.1f;

    /// All cells of one raft template.
    std::vector<RaftPart*> rafts;

    void OnEnable() override { SetupNeighbours(); }
    void OnCloned(const engine::CloneMap& map) override;

    void SetupNeighbours();
    /// Sets the side fields of `cell` and appends each neighbour found to its neighbour list.
    void FindNeighbours(RaftPart& cell);
};
