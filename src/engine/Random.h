#pragma once
#include <cstdint>

namespace engine {

/// The one uniform random source of the game (PCG32), seeded so that a run is reproducible.
/// The draws are defined here, not by the standard library, so they are the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform real in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform real in [0, 1].
    float Value();
    std::uint32_t NextU32();

private:
    std::uint64_t state_ = 0, inc_ = 0, seed_ = 0;
};

}  // namespace engine
