/*
 * Derives integers and reals from NextU32, which advances one shared state, so a seed repeats its
 * results only if the same calls follow in the same order.
 */
#include "engine/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // Must be odd for the full period; the seed's top bit, shifted out here, still enters through
    // the state below.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's method without bias.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so low words 0 to 3 are redrawn and each
        // result keeps 715827882 draws.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    if (v > maxInclusive && maxInclusive >= minInclusive) v = maxInclusive;
    return v;
}

}  // namespace engine
