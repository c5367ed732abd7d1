#include "engine/Broadphase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace engine {

namespace {

// A box covering more cells than this along x or z is handled outside the grid: with cells sized
// for crew, an island's or a patrol area's box would be filed under hundreds of them.
constexpr float kMaxCellsPerSide = 8.0f;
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
    filters_.reserve(n);
    cells_.reserve(n);
    oversize_.reserve(n);
    widths_.reserve(n);
    byLayer_.reserve(n);
    entries_.reserve(4 * n);
    staged_.reserve(4 * n);
    first_.reserve(8 * n + 1);
}

void Broadphase::Resize(std::size_t n) {
    boxes_.resize(n);
    filters_.resize(n);
    cells_.resize(n);
}

bool Broadphase::Write(const std::string& path) const {
    std::ofstream out(path);
    out << boxes_.size() << '\n';
    char line[256];
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        const Filter& f = filters_[i];
        // Nine significant digits give every float back exactly.
        std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %u %u %u\n", b.min.x, b.min.y, b.min.z,
                      b.max.x, b.max.y, b.max.z, f.group, static_cast<unsigned>(f.layer), f.meets);
        out << line;
    }
    return static_cast<bool>(out);
}

bool Broadphase::Read(const std::string& path) {
    std::ifstream in(path);
    std::size_t n = 0;
    if (!(in >> n)) return false;
    std::vector<Box> boxes(n);
    std::vector<Filter> filters(n);
    for (std::size_t i = 0; i < n; ++i) {
        Box& b = boxes[i];
        unsigned layer = 0;
        if (!(in >> b.min.x >> b.min.y >> b.min.z >> b.max.x >> b.max.y >> b.max.z >> filters[i].group >> layer >>
              filters[i].meets) ||
            layer > 31)
            return false;
        filters[i].layer = static_cast<std::uint8_t>(layer);
    }
    Resize(n);
    boxes_ = std::move(boxes);
    filters_ = std::move(filters);
    return true;
}

void Broadphase::Build() {
    const std::size_t n = boxes_.size();
    oversize_.clear();
    // Cell size: twice the median width of the boxes on the plane, so that the many small boxes
    // (crew, decks, shots) cover a cell or two each way; the few big ones (hulls, patrol areas)
    // would set it far too coarse through a mean.
    widths_.clear();
    for (const Box& b : boxes_) {
        const float w = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        if (std::isfinite(w)) widths_.push_back(w);
    }
    float cell = 1.0f;
    if (!widths_.empty()) {
        const auto middle = widths_.begin() + static_cast<std::ptrdiff_t>(widths_.size() / 2);
        std::nth_element(widths_.begin(), middle, widths_.end());
        cell = 2.0f * *middle;
    }
    if (!(cell > 1e-3f)) cell = 1e-3f;
    cellSize_ = cell;
    const float inv = 1.0f / cell;

    // Boxes by layer, for the boxes outside the grid.
    std::uint32_t counts[33] = {};
    for (const Filter& f : filters_) ++counts[f.layer + 1];
    layerFirst_[0] = 0;
    for (int l = 0; l < 32; ++l) layerFirst_[l + 1] = layerFirst_[l] + counts[l + 1];
    std::uint32_t next[32];
    for (int l = 0; l < 32; ++l) next[l] = layerFirst_[l];
    byLayer_.resize(n);
    for (std::size_t i = 0; i < n; ++i) byLayer_[next[filters_[i].layer]++] = static_cast<std::uint32_t>(i);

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
                staged_.push_back({bucket, {static_cast<std::uint32_t>(i), x, z, filters_[i]}});
            }
    }
    // Running totals give each bucket's end; filing backwards leaves each at its start.
    for (std::size_t k = 1; k < buckets; ++k) first_[k] += first_[k - 1];
    first_[buckets] = static_cast<std::uint32_t>(staged_.size());
    // Grown with room to spare, so a step a little busier than the last one does not allocate.
    if (entries_.capacity() < staged_.size()) entries_.reserve(2 * staged_.size());
    entries_.resize(staged_.size());
    for (const Staged& e : staged_) entries_[--first_[e.bucket]] = e.entry;
}

}  // namespace engine
