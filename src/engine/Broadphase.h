#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

/// Finds the pairs of overlapping world boxes with a uniform grid over the water plane (x, z).
///
/// Each step every box is filed under the grid cells it covers, by a hash of the cell, and only
/// boxes sharing a cell are compared. A pair is reported only from the cell that holds the low
/// corner of the two boxes' overlap, so it comes once without a set of seen pairs. Before any box
/// is read, a pair is dropped when both boxes are of one group (the colliders of one raft, which
/// never report each other) or their layers do not meet. The cell size follows the boxes (twice
/// their median width: a raft's crew and decks, not its hull), and a box that would cover too
/// many cells is instead compared with the boxes of the layers it meets. Our world is flat: a
/// sweep along one axis still compares everything in the same band across the sea, the grid
/// only near neighbours. Reuses its storage: no allocation once it has seen the largest count.
class Broadphase {
public:
    /// A box of no group meets boxes of every group, and every other box of no group.
    static constexpr std::uint32_t kNoGroup = 0xffffffffu;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    void Reserve(std::size_t n);
    /// Sets the number of boxes for this step.
    void Resize(std::size_t n);
    std::size_t size() const { return boxes_.size(); }
    const glm::vec3& min(std::size_t i) const { return boxes_[i].min; }
    const glm::vec3& max(std::size_t i) const { return boxes_[i].max; }
    /// Whether boxes `i` and `j` may pair at all (groups and layers), whatever their places.
    bool MayPair(std::size_t i, std::size_t j) const { return MayPair(filters_[i], filters_[j]); }
    /// Sets box `i` for this step. Touching boxes count as overlapping; a box with a non-finite
    /// bound overlaps nothing. Two boxes of one `group` (other than kNoGroup) never pair; a pair
    /// needs each box's layer (0 to 31) in the other's `meets` mask.
    void SetBox(std::size_t i, const glm::vec3& min, const glm::vec3& max, std::uint32_t group = kNoGroup,
                int layer = 0, std::uint32_t meets = kAllLayers) {
        boxes_[i] = {min, max};
        filters_[i] = {group, meets, static_cast<std::uint8_t>(layer & 31)};
    }
    /// Calls `found(i, j)` once for every pair of overlapping boxes that may pair (i != j, in no
    /// set order).
    template <class F>
    void ForEachOverlap(F&& found) {
        Build();
        comparisons_ = 0;
        const std::size_t buckets = first_.size() - 1;
        for (std::size_t k = 0; k < buckets; ++k) {
            const std::uint32_t end = first_[k + 1];
            for (std::uint32_t p = first_[k]; p < end; ++p) {
                const Entry ep = entries_[p];
                for (std::uint32_t q = p + 1; q < end; ++q) {
                    const Entry& eq = entries_[q];
                    if (ep.cellX != eq.cellX || ep.cellZ != eq.cellZ) continue;  // another cell, same hash
                    if (!MayPair(ep.filter, eq.filter)) continue;
                    ++comparisons_;
                    const Box& a = boxes_[ep.box];
                    const Box& b = boxes_[eq.box];
                    if (!Meet(a, b)) continue;
                    const Cells& ca = cells_[ep.box];
                    const Cells& cb = cells_[eq.box];
                    const std::int32_t ownerX = ca.x0 > cb.x0 ? ca.x0 : cb.x0;
                    const std::int32_t ownerZ = ca.z0 > cb.z0 ? ca.z0 : cb.z0;
                    if (ownerX == ep.cellX && ownerZ == ep.cellZ) found(ep.box, eq.box);
                }
            }
        }
        // Boxes too big for the grid meet the boxes of the layers they meet directly.
        for (std::size_t k = 0; k < oversize_.size(); ++k) {
            const std::uint32_t i = oversize_[k];
            const Filter& fi = filters_[i];
            for (int layer = 0; layer < 32; ++layer) {
                if (!((fi.meets >> layer) & 1u)) continue;
                for (std::uint32_t s = layerFirst_[layer]; s < layerFirst_[layer + 1]; ++s) {
                    const std::uint32_t j = byLayer_[s];
                    if (j == i || (cells_[j].oversize && cells_[j].rank <= k)) continue;
                    if (!MayPair(fi, filters_[j])) continue;
                    ++comparisons_;
                    if (Meet(boxes_[i], boxes_[j])) found(i, j);
                }
            }
        }
    }
    /// Box tests made by the last ForEachOverlap (pairs that shared a cell and could pair).
    std::size_t comparisons() const { return comparisons_; }
    /// The side of a grid cell in the last ForEachOverlap, in world units.
    float cellSize() const { return cellSize_; }

    /// Writes the boxes set for this step, one a line (min, max, group, layer, meets), so that a
    /// busy step can be kept and searched again; false when the file cannot be written.
    bool Write(const std::string& path) const;
    /// Sets the boxes from such a file; false, with nothing set, when it does not read.
    bool Read(const std::string& path);

private:
    struct Box {
        glm::vec3 min, max;
    };
    struct Filter {
        std::uint32_t group = kNoGroup;
        std::uint32_t meets = kAllLayers;
        std::uint8_t layer = 0;
    };
    struct Cells {
        std::int32_t x0, x1, z0, z1;
        bool oversize;
        std::uint32_t rank;  // index in oversize_, for oversize boxes
    };
    struct Entry {
        std::uint32_t box;
        std::int32_t cellX, cellZ;
        Filter filter;  // a copy, so that most pairs are dropped without reading their boxes
    };
    static bool MayPair(const Filter& a, const Filter& b) {
        return (a.group != b.group || a.group == kNoGroup) & ((a.meets >> b.layer) & 1u) &
               ((b.meets >> a.layer) & 1u);
    }
    static bool Meet(const Box& a, const Box& b) {
        return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
               (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
    }
    /// Picks the cell size, files every box under its cells, bucket by bucket.
    void Build();

    std::vector<Box> boxes_;
    std::vector<Filter> filters_;
    std::vector<Cells> cells_;
    std::vector<std::uint32_t> oversize_;
    std::vector<float> widths_;              // scratch for the median
    std::vector<std::uint32_t> byLayer_;     // box indices, layer by layer
    std::uint32_t layerFirst_[33] = {};      // per layer, its first index in byLayer_; one more at the end
    struct Staged {
        std::uint32_t bucket;
        Entry entry;
    };
    std::vector<std::uint32_t> first_;  // per bucket, its first entry; one more at the end
    std::vector<Staged> staged_;        // entries in box order, before filing
    std::vector<Entry> entries_;        // bucket by bucket
    std::size_t comparisons_ = 0;
    float cellSize_ = 1.0f;
};

}  // namespace engine
