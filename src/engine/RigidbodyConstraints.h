#pragma once
#include <cstdint>

namespace engine {

/// Axes a rigid body may not move along (or turn about). Bodies never turn in our world, so the
/// rotation flags are kept only for scene data that sets them.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// True when `flags` holds any of the flags in `test`.
constexpr bool HasAny(RigidbodyConstraints flags, RigidbodyConstraints test) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(test)) != 0;
}
/// True when position along world axis `axis` (0 = x, 1 = y, 2 = z) is frozen.
constexpr bool IsPositionFrozen(RigidbodyConstraints flags, int axis) {
    return (static_cast<std::uint32_t>(flags) & (1u << (axis + 1))) != 0;
}

}  // namespace engine
