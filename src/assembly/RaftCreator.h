#pragma once
#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

/// The grid maker: fills a raft template with copies of one cell, row by row, under `parent`.
/// Rows run along x from −(rows / 2) to rows / 2 − 1 grid steps; each row holds the columns
/// −(columns / 2 − 1) to columns / 2 − 1 along z (integer halves), so a row has
/// 2 × (columns / 2) − 1 cells and fewer than two columns make none. The defaults give the
/// player's template: 20 rows of 19 cells, 380 in all.
///
/// Scene builders call `GenerateRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the maker switches itself off.
class RaftCreator final : public engine::Behaviour<RaftCreator> {
public:
    /// Spacing of the grid in local units (0.692, not 0.7).
    static constexpr float kDefaultDistance = 0.692f;

    // Scene values.
    /// The cell that is copied; its local y is every copy's height.
    engine::GameObject* originalRaft = nullptr;
    float distance = kDefaultDistance;
    int numberOfRows = 20;
    int numberOfColumns = 20;
    /// Receives the copies, in row order; a root when null.
    engine::Transform* parent = nullptr;

    void OnEnable() override { GenerateRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// One copy per grid place, each at (distance × row, y, distance × column) under `parent` with
    /// the original's world rotation; then the maker switches itself off. Later calls change nothing.
    void GenerateRafts();

private:
    bool done_ = false;
};
