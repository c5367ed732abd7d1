#include "engine/Broadphase.h"

#include <algorithm>
#include <numeric>

namespace engine {

void Broadphase::Reserve(std::size_t n) {
    for (auto* v : {&minX_, &maxX_, &sMinX_, &sMaxX_}) v->reserve(n);
    rest_.reserve(n);
    sRest_.reserve(n);
    order_.reserve(n);
}

void Broadphase::Resize(std::size_t n) {
    if (n == minX_.size()) return;
    minX_.resize(n);
    maxX_.resize(n);
    rest_.resize(n);
    sMinX_.resize(n);
    sMaxX_.resize(n);
    sRest_.resize(n);
    order_.resize(n);
    fresh_ = true;
}

void Broadphase::Sort() {
    const std::size_t n = order_.size();
    auto byMinX = [this](std::uint32_t a, std::uint32_t b) { return minX_[a] < minX_[b]; };
    bool sorted = false;
    if (!fresh_) {
        // Insertion sort over last step's order: linear while boxes keep their neighbours. When
        // too much has changed (a burst of teleports), the full sort below takes over.
        std::size_t budget = 8 * n + 64;
        sorted = true;
        for (std::size_t i = 1; i < n && sorted; ++i) {
            const std::uint32_t v = order_[i];
            const float key = minX_[v];
            std::size_t j = i;
            while (j > 0 && minX_[order_[j - 1]] > key) {
                order_[j] = order_[j - 1];
                --j;
                if (--budget == 0) break;
            }
            order_[j] = v;
            if (budget == 0) sorted = false;
        }
    } else {
        std::iota(order_.begin(), order_.end(), 0u);
    }
    if (!sorted) std::sort(order_.begin(), order_.end(), byMinX);
    fresh_ = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = order_[k];
        sMinX_[k] = minX_[i];
        sMaxX_[k] = maxX_[i];
        sRest_[k] = rest_[i];
    }
}

}  // namespace engine
