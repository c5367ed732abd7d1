#include "engine/Broadphase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A box covering more cells than this along x or z is handled outside the grid.
constexpr float kMaxCellsPerSide = 16.0f;
// Cells beyond this many from the origin would overflow the cell numbers: outside the grid too.
constexpr float kMaxCell = 1.0e8f;

std::uint32_t HashCell(std::int32_t x, std::int32_t z) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// floor() for values well inside the int range, without a library call. Monotonic, so the cell
// of the larger of two coordinates is the larger of their cells.
std::int32_t Floor(float v) {
    const auto i = static_cast<std::int32_t>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}

}  // namespace

void Broadphase::Reserve(std::size_t n) {
    boxes_.reserve(n);
    cells_.reserve(n);
    oversize_.reserve(n);
    entries_.reserve(4 * n);
    staged_.reserve(4 * n);
    first_.reserve(8 * n + 1);
}

void Broadphase::Resize(std::size_t n) {
    boxes_.resize(n);
    cells_.resize(n);
}

void Broadphase::Build() {
    const std::size_t n = boxes_.size();
    oversize_.clear();
    // Cell size: twice the mean width of the boxes on the plane, so a typical box covers a cell
    // or two each way.
    double widthSum = 0.0;
    std::size_t counted = 0;
    for (const Box& b : boxes_) {
        const float w = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        if (std::isfinite(w)) {
            widthSum += w;
            ++counted;
        }
    }
    float cell = counted ? static_cast<float>(2.0 * widthSum / static_cast<double>(counted)) : 1.0f;
    if (!(cell > 1e-3f)) cell = 1e-3f;
    const float inv = 1.0f / cell;

    // Buckets: a power of two, four times the boxes, so few cells share one. Each box is staged
    // under its cells in one pass, then the staged entries are laid out bucket by bucket.
    std::size_t buckets = 64;
    while (buckets < 4 * n) buckets *= 2;
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);
    first_.assign(buckets + 1, 0);
    staged_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Box& b = boxes_[i];
        Cells& c = cells_[i];
        const float x0 = b.min.x * inv, x1 = b.max.x * inv, z0 = b.min.z * inv, z1 = b.max.z * inv;
        // Written so that NaN fails every test and lands outside the grid.
        const bool inGrid = x1 - x0 < kMaxCellsPerSide && z1 - z0 < kMaxCellsPerSide && x0 > -kMaxCell &&
                            x1 < kMaxCell && z0 > -kMaxCell && z1 < kMaxCell && x0 <= x1 && z0 <= z1;
        if (!inGrid) {
            c = {0, 0, 0, 0, true, static_cast<std::uint32_t>(oversize_.size())};
            oversize_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        c = {Floor(x0), Floor(x1), Floor(z0), Floor(z1), false, 0};
        for (std::int32_t x = c.x0; x <= c.x1; ++x)
            for (std::int32_t z = c.z0; z <= c.z1; ++z) {
                const std::uint32_t bucket = HashCell(x, z) & mask;
                ++first_[bucket];
                staged_.push_back({bucket, {static_cast<std::uint32_t>(i), x, z}});
            }
    }
    // Running totals give each bucket's end; filing backwards leaves each at its start.
    for (std::size_t k = 1; k < buckets; ++k) first_[k] += first_[k - 1];
    first_[buckets] = static_cast<std::uint32_t>(staged_.size());
    entries_.resize(staged_.size());
    for (const Staged& e : staged_) entries_[--first_[e.bucket]] = e.entry;
}

}  // namespace engine
