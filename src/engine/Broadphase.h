#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Finds the pairs of overlapping world boxes by sort and sweep along x.
///
/// The boxes are given again each step by index. The order along x is kept from one step to the
/// next, so while things move a little per step the sort is a near-linear insertion pass. The sweep
/// then only compares boxes whose x ranges meet. Reuses its storage: no allocation once it has
/// seen the largest count.
class Broadphase {
public:
    void Reserve(std::size_t n);
    /// Sets the number of boxes for this step; a new count restarts the kept order.
    void Resize(std::size_t n);
    std::size_t size() const { return minX_.size(); }
    /// Sets box `i` for this step. Bounds must be finite; touching boxes count as overlapping.
    void SetBox(std::size_t i, const glm::vec3& min, const glm::vec3& max) {
        minX_[i] = min.x;
        maxX_[i] = max.x;
        rest_[i] = {min.y, max.y, min.z, max.z};
    }
    /// Calls `found(i, j)` once for every pair of overlapping boxes (i != j, in no set order).
    template <class F>
    void ForEachOverlap(F&& found) {
        Sort();
        const std::size_t n = order_.size();
        for (std::size_t a = 0; a < n; ++a) {
            const float maxX = sMaxX_[a];
            const Rest ra = sRest_[a];
            for (std::size_t b = a + 1; b < n && sMinX_[b] <= maxX; ++b) {
                const Rest& rb = sRest_[b];
                if (ra.minY <= rb.maxY && rb.minY <= ra.maxY && ra.minZ <= rb.maxZ && rb.minZ <= ra.maxZ)
                    found(order_[a], order_[b]);
            }
        }
    }

private:
    struct Rest {
        float minY, maxY, minZ, maxZ;
    };
    /// Orders the boxes by min x and lays their data out in that order for the sweep.
    void Sort();

    std::vector<float> minX_, maxX_;
    std::vector<Rest> rest_;
    std::vector<std::uint32_t> order_;
    bool fresh_ = true;
    // The boxes in sweep order.
    std::vector<float> sMinX_, sMaxX_;
    std::vector<Rest> sRest_;
};

}  // namespace engine
