#pragma once
#include <glm/glm.hpp>

namespace engine {

/// A linear RGBA colour, each channel nominally 0..1 (values outside are kept, not clamped).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr glm::vec4 rgba() const { return {r, g, b, a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    /// Channel-wise blend from `from` (t = 0) to `to` (t = 1); t is clamped to 0..1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

}  // namespace engine
