#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Finds the pairs of overlapping world boxes with a uniform grid over the water plane (x, z).
///
/// Each step every box is filed under the grid cells it covers, by a hash of the cell, and only
/// boxes sharing a cell are compared. A pair is reported only from the cell that holds the low
/// corner of the two boxes' overlap, so it comes once without a set of seen pairs. The cell size
/// follows the boxes (twice their mean width), and a box that would cover too many cells is
/// instead compared with every other box. Our world is flat: a sweep along one axis still
/// compares everything in the same band across the sea, the grid only near neighbours.
/// Reuses its storage: no allocation once it has seen the largest count.
class Broadphase {
public:
    void Reserve(std::size_t n);
    /// Sets the number of boxes for this step.
    void Resize(std::size_t n);
    std::size_t size() const { return boxes_.size(); }
    /// Sets box `i` for this step. Touching boxes count as overlapping; a box with a non-finite
    /// bound overlaps nothing.
    void SetBox(std::size_t i, const glm::vec3& min, const glm::vec3& max) { boxes_[i] = {min, max}; }
    /// Calls `found(i, j)` once for every pair of overlapping boxes (i != j, in no set order).
    template <class F>
    void ForEachOverlap(F&& found) {
        Build();
        const std::size_t buckets = first_.size() - 1;
        for (std::size_t k = 0; k < buckets; ++k) {
            const std::uint32_t end = first_[k + 1];
            for (std::uint32_t p = first_[k]; p < end; ++p) {
                const Entry ep = entries_[p];
                for (std::uint32_t q = p + 1; q < end; ++q) {
                    const Entry eq = entries_[q];
                    if (ep.cellX != eq.cellX || ep.cellZ != eq.cellZ) continue;  // another cell, same hash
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
        // Boxes too big for the grid meet everything else directly.
        const std::uint32_t n = static_cast<std::uint32_t>(boxes_.size());
        for (std::size_t k = 0; k < oversize_.size(); ++k) {
            const std::uint32_t i = oversize_[k];
            for (std::uint32_t j = 0; j < n; ++j) {
                if (j == i || (cells_[j].oversize && OversizeRank(j) <= k)) continue;
                if (Meet(boxes_[i], boxes_[j])) found(i, j);
            }
        }
    }

private:
    struct Box {
        glm::vec3 min, max;
    };
    struct Cells {
        std::int32_t x0, x1, z0, z1;
        bool oversize;
        std::uint32_t rank;  // index in oversize_, for oversize boxes
    };
    struct Entry {
        std::uint32_t box;
        std::int32_t cellX, cellZ;
    };
    static bool Meet(const Box& a, const Box& b) {
        return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
               (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
    }
    std::size_t OversizeRank(std::uint32_t j) const { return cells_[j].rank; }
    /// Picks the cell size, files every box under its cells, bucket by bucket.
    void Build();

    std::vector<Box> boxes_;
    std::vector<Cells> cells_;
    std::vector<std::uint32_t> oversize_;
    struct Staged {
        std::uint32_t bucket;
        Entry entry;
    };
    std::vector<std::uint32_t> first_;  // per bucket, its first entry; one more at the end
    std::vector<Staged> staged_;        // entries in box order, before filing
    std::vector<Entry> entries_;        // bucket by bucket
};

}  // namespace engine
