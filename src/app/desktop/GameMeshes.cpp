#include "app/desktop/GameMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/MeshCatalog.h"
#include "app/desktop/MeshShapes.h"
#include "scenes/MeshNames.h"
#include "weapons/Turret.h"

namespace app {
namespace {

using S = MeshShapes;
using P = MeshShapes::Paint;
using N = scenes::MeshNames;
using glm::vec2;
using glm::vec3;

constexpr float kPi = glm::pi<float>();

// Material slots. A renderer with fewer materials draws the later slots in its last one, so
// every detail also gets a shade that reads on a single colour.
constexpr float kMain = 0.0f;
constexpr float kSecond = 1.0f;

P Shade(float shade, float slot = kMain) {
    return {slot, shade};
}

// A small, fixed hash: the same "random" wobble on every run.
float Wobble(int a, int b) {
    std::uint32_t x = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffffu) / 65535.0f;
}

MeshData Placed(const MeshData& part, const glm::mat4& placement) {
    MeshData m;
    m.Append(part, placement);
    return m;
}

MeshData Scaled(const MeshData& part, const vec3& scale) {
    return Placed(part, glm::scale(glm::mat4(1.0f), scale));
}

// ---------------------------------------------------------------------------------------------
// The raft cell.

// The deck, designed at its size on the water (0.68 x 0.12 x 0.68): five boards across the
// cell with gaps that show the water, on two beams, nailed down. Stored in the cell's unit cube.
MeshData RaftPlank() {
    MeshData m;
    const float half = 0.34f, gap = 0.012f;
    const float board = (2.0f * half - 4.0f * gap) / 5.0f;
    const float shades[] = {1.0f, 0.9f, 1.06f, 0.93f, 1.0f};
    const float tops[] = {0.058f, 0.055f, 0.0585f, 0.054f, 0.057f};
    for (int i = 0; i < 5; ++i) {
        const float x0 = -half + static_cast<float>(i) * (board + gap), x1 = x0 + board;
        const float inset = i == 0 || i == 4 ? 0.0f : 0.004f * static_cast<float>(i % 2 + 1);
        S::Box(m, {x0, -0.03f, -half + inset}, {x1, tops[i], half - inset}, Shade(shades[i]));
        // Nail heads near both ends, just proud of the board.
        for (float z : {-0.25f, 0.25f}) {
            const float cx = (x0 + x1) * 0.5f, y = 0.06f;
            m.AddQuad({cx - 0.012f, y, z - 0.01f}, {cx - 0.012f, y, z + 0.01f}, {cx + 0.012f, y, z + 0.01f},
                      {cx + 0.012f, y, z - 0.01f}, kMain, 0.35f);
        }
    }
    for (float z : {-0.22f, 0.22f})
        S::Box(m, {-half, -0.06f, z - 0.04f}, {half, -0.03f, z + 0.04f}, Shade(0.6f));
    return Scaled(m, {1.0f / 0.68f, 1.0f / 0.12f, 1.0f / 0.68f});
}

// A fence along x: three posts from the deck and two rails.
MeshData Fence() {
    MeshData m;
    for (float x : {-0.31f, 0.0f, 0.31f}) {
        S::Box(m, {x - 0.02f, -0.08f, -0.02f}, {x + 0.02f, 0.035f, 0.02f}, Shade(0.78f));
        S::Box(m, {x - 0.014f, 0.035f, -0.014f}, {x + 0.014f, 0.05f, 0.014f}, Shade(0.7f));
    }
    S::Box(m, {-0.33f, 0.0f, -0.012f}, {0.33f, 0.03f, 0.012f}, Shade(1.05f));
    S::Box(m, {-0.33f, -0.05f, -0.01f}, {0.33f, -0.028f, 0.01f}, Shade(0.95f));
    return m;
}

// Foam at an outer corner: a flat patch at the waterline and droplets thrown up around it.
// Designed in the world's units around the corner (which sits 0.036 below the waterline) and
// stored in the deck's space, where a unit is 0.204 x 0.036 x 0.204.
MeshData CornerSplash() {
    MeshData m;
    S::Taper(m, {0.0f, 0.036f, 0.0f}, {0.0f, 0.044f, 0.0f}, 0.1f, 0.085f, 6, Shade(1.0f));
    for (int i = 0; i < 5; ++i) {
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f * Wobble(i, 1)) / 5.0f;
        const float r = 0.06f + 0.03f * Wobble(i, 2);
        const vec3 foot{r * std::cos(a), 0.04f, r * std::sin(a)};
        const vec3 tip = foot + vec3(0.25f * foot.x, 0.03f + 0.016f * Wobble(i, 3), 0.25f * foot.z);
        S::Taper(m, foot, tip, 0.014f, 0.0f, 3, Shade(1.1f));
    }
    return Scaled(m, {1.0f / 0.204f, 1.0f / 0.036f, 1.0f / 0.204f});
}

// The foam skirt round a cell at the waterline: a square band from under the deck out past its
// edges, ruffled on the outside, 0.34 below the splash's origin; stored in its space, where a
// unit is 0.75 x 0.01 x 0.75. Under a raft the bands hide beneath the decks, so only the raft's
// outline shows.
MeshData WaterSplash() {
    MeshData m;
    const float inner = 0.3f, outer = 0.4f, lip = 0.03f, high = -0.337f, low = -0.345f;
    constexpr int teeth = 4;
    for (int side = 0; side < 4; ++side) {
        const glm::mat4 turn = S::At(vec3(0.0f), {0.0f, 90.0f * static_cast<float>(side), 0.0f});
        MeshData band;
        for (int k = 0; k < teeth; ++k) {
            const float z0 = -outer + 2.0f * outer * static_cast<float>(k) / teeth;
            const float z1 = -outer + 2.0f * outer * static_cast<float>(k + 1) / teeth;
            const float zm = (z0 + z1) * 0.5f;
            auto in = [&](float z) { return std::clamp(z, -inner, inner); };
            // Inner edge to the outer edge; each tooth reaches out a little further in its middle.
            band.AddQuad({inner, high, in(z0)}, {outer, low, z0}, {outer, low, zm}, {inner, high, in(zm)},
                         kMain, k % 2 == 0 ? 1.0f : 0.95f);
            band.AddQuad({inner, high, in(zm)}, {outer, low, zm}, {outer, low, z1}, {inner, high, in(z1)},
                         kMain, k % 2 == 0 ? 1.0f : 0.95f);
            band.AddTriangle({outer, low, z0}, {outer + lip, low, zm}, {outer, low, z1}, kMain, 1.05f);
        }
        m.Append(band, turn);
    }
    return Scaled(m, {1.0f / 0.75f, 1.0f / 0.01f, 1.0f / 0.75f});
}

// ---------------------------------------------------------------------------------------------
// Special objects, at scale 1, around the origins their scene objects have.

// A horseshoe magnet standing on the deck, its opening up and its face toward the view (+x).
MeshData MagnetBody() {
    MeshData m;
    MeshData arc;
    S::Arc(arc, 0.06f, 0.07f, 0.17f, 0.5f * kPi, 1.5f * kPi, 10, 0.12f);
    m.Append(arc, S::At({0.0f, 0.05f, 0.0f}, {0.0f, 0.0f, 90.0f}));
    for (float side : {-1.0f, 1.0f}) {
        const float z0 = side * 0.07f, z1 = side * 0.17f;
        S::Box(m, {-0.06f, 0.05f, std::min(z0, z1)}, {0.06f, 0.18f, std::max(z0, z1)});
    }
    return m;
}

// The magnet's two pole tips, on top of its arms.
MeshData MagnetPoles() {
    MeshData m;
    for (float side : {-1.0f, 1.0f}) {
        const float z0 = side * 0.065f, z1 = side * 0.175f;
        S::Box(m, {-0.065f, 0.06f, std::min(z0, z1)}, {0.065f, 0.14f, std::max(z0, z1)});
        S::Box(m, {-0.066f, 0.1f, std::min(z0, z1) + 0.01f}, {0.066f, 0.11f, std::max(z0, z1) - 0.01f},
               Shade(0.8f));
    }
    return m;
}

// The pull range: a dashed ring at the edge of a unit disc (the scene scales it), drawn down on
// the water rather than at the magnet's height, so that it passes under the decks.
MeshData MagnetRange() {
    MeshData m;
    const int dashes = 40;
    for (int i = 0; i < dashes; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / dashes;
        const float a1 = a0 + glm::two_pi<float>() * 0.55f / dashes;
        S::Arc(m, -3.5f, 0.482f, 0.5f, a0, a1, 2, 1.0f);
    }
    return m;
}

MeshData FanBase() {
    MeshData m;
    S::Box(m, {-0.15f, -0.04f, -0.15f}, {0.15f, -0.01f, 0.15f}, Shade(0.8f));
    S::Box(m, {-0.11f, -0.01f, -0.11f}, {0.11f, 0.01f, 0.11f}, Shade(0.95f));
    for (float x : {-0.12f, 0.12f})
        for (float z : {-0.12f, 0.12f})
            S::Box(m, {x - 0.012f, -0.01f, z - 0.012f}, {x + 0.012f, 0.0f, z + 0.012f}, Shade(0.45f));
    S::Taper(m, {0.0f, 0.01f, 0.0f}, {0.0f, 0.13f, 0.0f}, 0.035f, 0.024f, 8, Shade(0.7f));
    return m;
}

// The motor facing +z, on a bracket over the post, with the guard round the propeller behind it.
MeshData FanEngine() {
    MeshData m;
    S::Bar(m, {0.0f, 0.0f, -0.11f}, {0.0f, 0.0f, 0.07f}, 0.065f, 10, Shade(1.0f));
    S::Taper(m, {0.0f, 0.0f, 0.07f}, {0.0f, 0.0f, 0.12f}, 0.065f, 0.02f, 10, Shade(0.9f));
    for (float z : {-0.07f, -0.02f, 0.03f})
        S::Bar(m, {0.0f, 0.0f, z}, {0.0f, 0.0f, z + 0.015f}, 0.072f, 10, Shade(0.7f));
    S::Box(m, {-0.02f, -0.1f, -0.03f}, {0.02f, -0.055f, 0.03f}, Shade(0.6f));
    MeshData guard;
    S::Ring(guard, 0.0f, 0.175f, 0.015f, 20, 5, Shade(0.85f));
    m.Append(guard, S::At({0.0f, 0.0f, -0.155f}, {90.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi * 0.25f + kPi * 0.5f * static_cast<float>(i);
        const vec3 out{0.17f * std::cos(a), 0.17f * std::sin(a), -0.155f};
        S::Bar(m, out, {0.04f * std::cos(a), 0.04f * std::sin(a), -0.1f}, 0.008f, 4, Shade(0.6f));
    }
    return m;
}

// Three pitched blades round a hub, in the plane the propeller turns in (xy).
MeshData FanPropeller() {
    MeshData m;
    for (int i = 0; i < 3; ++i) {
        const float a = 120.0f * static_cast<float>(i);
        glm::mat4 blade =
            S::At(vec3(0.0f), {0.0f, 0.0f, a}) * S::At({0.095f, 0.0f, 0.0f}, {28.0f, 0.0f, 0.0f});
        S::Block(m, blade, {0.15f, 0.05f, 0.008f}, Shade(1.0f));
    }
    S::Taper(m, {0.0f, 0.0f, -0.02f}, {0.0f, 0.0f, 0.02f}, 0.03f, 0.015f, 8, Shade(0.6f, kSecond));
    return m;
}

// Four splayed legs with cross braces and a ladder on the side that faces the view (+x).
MeshData TowerFrame() {
    MeshData m;
    const float bottom = -0.29f, top = 0.35f;
    auto leg = [&](float sx, float sz, float y) {
        const float t = (y - bottom) / (top - bottom);
        const float r = 0.15f + (0.11f - 0.15f) * t;
        return vec3(sx * r, y, sz * r);
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            S::Bar(m, leg(sx, sz, bottom), leg(sx, sz, top), 0.018f, 6, Shade(0.9f));
    // Braces: an X on each side between two heights.
    const float y0 = -0.22f, y1 = 0.28f;
    const vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const vec2 a = corners[i], b = corners[(i + 1) % 4];
        S::Bar(m, leg(a.x, a.y, y0), leg(b.x, b.y, y1), 0.009f, 4, Shade(0.75f));
        S::Bar(m, leg(b.x, b.y, y0), leg(a.x, a.y, y1), 0.009f, 4, Shade(0.75f));
        S::Bar(m, leg(a.x, a.y, 0.03f), leg(b.x, b.y, 0.03f), 0.01f, 4, Shade(0.8f));
    }
    for (float z : {-0.05f, 0.05f}) S::Bar(m, {0.165f, bottom, z}, {0.125f, top, z}, 0.009f, 4, Shade(1.1f));
    for (int i = 0; i < 7; ++i) {
        const float y = bottom + 0.06f + 0.085f * static_cast<float>(i);
        const float x = 0.165f - 0.04f * (y - bottom) / (top - bottom);
        S::Bar(m, {x, y, -0.05f}, {x, y, 0.05f}, 0.006f, 4, Shade(1.1f));
    }
    return m;
}

// The platform with its railing and a pointed roof on four posts.
MeshData TowerLookout() {
    MeshData m;
    S::Box(m, {-0.2f, -0.05f, -0.2f}, {0.2f, 0.0f, 0.2f}, Shade(0.95f));
    for (float x : {-0.18f, 0.18f})
        for (float z : {-0.18f, 0.18f}) S::Bar(m, {x, 0.0f, z}, {x, 0.2f, z}, 0.012f, 4, Shade(0.75f));
    const float rail = 0.09f;
    S::Box(m, {-0.19f, rail, -0.19f}, {0.19f, rail + 0.015f, -0.17f}, Shade(0.85f));
    S::Box(m, {-0.19f, rail, 0.17f}, {0.19f, rail + 0.015f, 0.19f}, Shade(0.85f));
    S::Box(m, {-0.19f, rail, -0.19f}, {-0.17f, rail + 0.015f, 0.19f}, Shade(0.85f));
    S::Box(m, {0.17f, rail, -0.19f}, {0.19f, rail + 0.015f, 0.19f}, Shade(0.85f));
    // The roof: a four-sided cone whose corners sit over the posts.
    S::Taper(m, {0.0f, 0.19f, 0.0f}, {0.0f, 0.4f, 0.0f}, 0.27f, 0.0f, 4, Shade(0.8f, kSecond));
    return m;
}

// A ridge tent along x in striped canvas, its door toward the view (+x).
MeshData Tent() {
    MeshData m;
    const float base = -0.12f, ridge = 0.2f, hw = 0.23f, hl = 0.22f;
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        const float x0 = -hl + 2.0f * hl * static_cast<float>(i) / bands;
        const float x1 = -hl + 2.0f * hl * static_cast<float>(i + 1) / bands;
        const P paint = Shade(i % 2 == 0 ? 1.0f : 0.8f);
        for (float side : {-1.0f, 1.0f}) {
            const vec3 a{x0, base, side * hw}, b{x1, base, side * hw}, c{x1, ridge, 0.0f}, d{x0, ridge, 0.0f};
            // Each slope as a thin slab, so it reads from both sides.
            const vec3 in{0.0f, 0.012f, -side * 0.012f};
            MeshData slope;
            slope.AddQuad(a, b, c, d, paint.slot, paint.shade);
            slope.AddQuad(d + in, c + in, b + in, a + in, paint.slot, paint.shade * 0.8f);
            m.Append(slope, glm::mat4(1.0f));
        }
    }
    for (float end : {-1.0f, 1.0f}) {
        const float x = end * (hl - 0.004f);
        const vec3 a{x, base, -hw + 0.012f}, b{x, base, hw - 0.012f}, c{x, ridge - 0.01f, 0.0f};
        m.AddTriangle(a, b, c, kMain, 0.9f);
        if (end > 0) {
            // The door: a dark flap in the front gable.
            m.AddTriangle({x + 0.003f, base, -0.08f}, {x + 0.003f, base, 0.08f}, {x + 0.003f, 0.08f, 0.0f},
                          kMain, 0.35f);
        }
    }
    // Pegs at the corners.
    for (float x : {-hl, hl})
        for (float z : {-hw, hw})
            S::Box(m, {x - 0.01f, base, z - 0.01f}, {x + 0.01f, base + 0.03f, z + 0.01f}, Shade(0.5f));
    return m;
}

// The pole out of the ridge with a pennant (the second material, or a light shade of the first).
MeshData TentPole() {
    MeshData m;
    S::Bar(m, {0.0f, -0.06f, 0.0f}, {0.0f, 0.17f, 0.0f}, 0.012f, 6, Shade(0.8f));
    MeshData flag;
    flag.AddTriangle({0.0f, 0.165f, 0.01f}, {0.0f, 0.095f, 0.01f}, {0.0f, 0.13f, 0.12f}, kSecond, 1.3f);
    flag.AddTriangle({0.0f, 0.13f, 0.12f}, {0.0f, 0.095f, 0.01f}, {0.0f, 0.165f, 0.01f}, kSecond, 1.1f);
    m.Append(flag, glm::mat4(1.0f));
    return m;
}

// ---------------------------------------------------------------------------------------------
// Turrets: a shared base; heads around the rotator, guns around their own origin 0.25 ahead.

MeshData TurretBase() {
    MeshData m;
    S::Taper(m, {0.0f, -0.06f, 0.0f}, {0.0f, 0.02f, 0.0f}, 0.21f, 0.19f, 12, Shade(0.85f));
    S::Taper(m, {0.0f, 0.02f, 0.0f}, {0.0f, 0.06f, 0.0f}, 0.11f, 0.09f, 10, Shade(0.65f));
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        const vec3 c{0.165f * std::cos(a), 0.02f, 0.165f * std::sin(a)};
        S::Box(m, c - vec3(0.012f, 0.0f, 0.012f), c + vec3(0.012f, 0.01f, 0.012f), Shade(0.45f));
    }
    return m;
}

// Green: a round drum with a mantlet for twin guns.
MeshData GreenTurretHead() {
    MeshData m;
    S::Taper(m, {0.0f, -0.09f, 0.0f}, {0.0f, 0.05f, 0.0f}, 0.14f, 0.13f, 10, Shade(1.0f));
    S::Taper(m, {0.0f, 0.05f, 0.0f}, {0.0f, 0.08f, 0.0f}, 0.13f, 0.08f, 10, Shade(0.85f));
    S::Box(m, {-0.09f, -0.045f, 0.1f}, {0.09f, 0.04f, 0.14f}, Shade(0.7f));
    for (float x : {-0.135f, 0.135f})
        S::Box(m, {x - 0.005f, -0.06f, -0.06f}, {x + 0.005f, 0.02f, 0.06f}, Shade(0.75f));
    return m;
}

MeshData GreenTurretGun() {
    MeshData m;
    for (float x : {-0.045f, 0.045f}) {
        S::Bar(m, {x, 0.0f, -0.17f}, {x, 0.0f, 0.19f}, 0.017f, 6, Shade(0.9f));
        S::Bar(m, {x, 0.0f, -0.06f}, {x, 0.0f, 0.09f}, 0.027f, 8, Shade(0.75f));
        S::Bar(m, {x, 0.0f, 0.16f}, {x, 0.0f, 0.19f}, 0.023f, 6, Shade(0.55f));
    }
    S::Box(m, {-0.07f, -0.03f, -0.21f}, {0.07f, 0.03f, -0.13f}, Shade(0.7f));
    return m;
}

// Blue: an angular wedge with a sight on top and an aerial, for one long gun.
MeshData BlueTurretHead() {
    MeshData m;
    const vec2 outline[] = {{-0.16f, -0.09f}, {0.14f, -0.09f}, {0.14f, -0.04f},
                            {0.06f, 0.05f},   {-0.12f, 0.05f}, {-0.16f, 0.01f}};
    S::Extrude(m, outline, -0.13f, 0.13f, Shade(1.0f));
    S::Box(m, {0.025f, 0.05f, -0.04f}, {0.075f, 0.07f, 0.02f}, Shade(0.6f));
    S::Bar(m, {0.05f, 0.088f, -0.07f}, {0.05f, 0.088f, 0.07f}, 0.022f, 8, Shade(0.4f));
    S::Bar(m, {-0.1f, 0.05f, -0.1f}, {-0.1f, 0.13f, -0.1f}, 0.006f, 4, Shade(0.5f));
    return m;
}

MeshData BlueTurretGun() {
    MeshData m;
    S::Box(m, {-0.04f, -0.04f, -0.21f}, {0.04f, 0.04f, -0.14f}, Shade(0.7f));
    S::Bar(m, {0.0f, 0.0f, -0.15f}, {0.0f, 0.0f, 0.18f}, 0.019f, 8, Shade(0.95f));
    S::Box(m, {-0.032f, -0.03f, 0.165f}, {0.032f, 0.03f, 0.22f}, Shade(0.65f));
    for (float z : {0.178f, 0.2f})
        S::Box(m, {-0.045f, -0.012f, z}, {0.045f, 0.012f, z + 0.01f}, Shade(0.35f));
    return m;
}

// Red: a low dome with a hatch, for a short gun with a wide bell mouth.
MeshData RedTurretHead() {
    MeshData m;
    S::Taper(m, {0.0f, -0.09f, 0.0f}, {0.0f, -0.05f, 0.0f}, 0.17f, 0.165f, 12, Shade(0.75f));
    S::Dome(m, {0.0f, -0.05f, 0.0f}, {0.16f, 0.13f, 0.16f}, 12, 4, Shade(1.0f));
    S::Taper(m, {0.0f, 0.07f, -0.03f}, {0.0f, 0.1f, -0.03f}, 0.05f, 0.045f, 8, Shade(0.6f));
    return m;
}

MeshData RedTurretGun() {
    MeshData m;
    S::Box(m, {-0.06f, -0.06f, -0.21f}, {0.06f, 0.06f, -0.14f}, Shade(0.7f));
    S::Taper(m, {0.0f, 0.0f, -0.16f}, {0.0f, 0.0f, 0.1f}, 0.046f, 0.04f, 10, Shade(0.9f));
    S::Taper(m, {0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.17f}, 0.042f, 0.075f, 10, Shade(0.8f));
    S::Bar(m, {0.0f, 0.0f, -0.02f}, {0.0f, 0.0f, 0.01f}, 0.055f, 10, Shade(0.55f));
    return m;
}

// ---------------------------------------------------------------------------------------------
// People: one figure in a few poses, feet at y 0, facing +z, then set on the figure's origin.

struct Pose {
    float legSwing = 0.0f;  // radians, the left leg forward
    float bounce = 0.0f;    // lift of the body
    float aim = 0.0f;       // 0 the gun at the hip, 1 at the shoulder
    float recoil = 0.0f;    // the gun pushed back
    float fall = 0.0f;      // radians leaning back from the feet
    bool gun = true;
    float push = 0.0f;  // a gunner's arms forward (0 to 1)
    bool limp = false;  // no gun, arms hanging
};

// A person in few, chunky blocks: a raft carries hundreds of them and each is drawn from afar,
// where a bold silhouette in strong colours reads and fine detail does not (and every triangle
// costs, hundreds of times over).
MeshData Figure(const Pose& pose) {
    MeshData m;
    const P trousers = Shade(0.36f), shirt = Shade(1.1f);
    const P head = Shade(1.0f, MeshVertex::kSkin), cap = Shade(0.5f), gunPaint = Shade(0.3f, kSecond);
    const float hip = 0.1f + pose.bounce;
    for (float side : {-1.0f, 1.0f}) {
        const float swing = side * pose.legSwing;
        const vec3 top{side * 0.025f, hip, 0.0f};
        const vec3 foot = top + vec3(0.0f, -0.1f * std::cos(swing), 0.1f * std::sin(swing));
        S::Bar(m, top, foot, 0.022f, 4, trousers);
    }
    S::Box(m, {-0.05f, hip - 0.008f, -0.035f}, {0.05f, hip + 0.092f, 0.035f}, shirt);
    const vec3 headAt{0.0f, hip + 0.128f, 0.0f};
    S::Box(m, headAt - vec3(0.04f), headAt + vec3(0.04f, 0.03f, 0.04f), head);
    // A small cap with its peak forward, so that the light head still shows round it from above.
    S::Box(m, headAt + vec3(-0.032f, 0.025f, -0.03f), headAt + vec3(0.032f, 0.045f, 0.07f), cap);
    const float shoulderY = hip + 0.08f;
    if (pose.gun) {
        // The gun along +z, from the hip up to the shoulder as it takes aim.
        const float gy = hip + 0.03f + 0.045f * pose.aim;
        const float gz = 0.07f - pose.recoil;
        S::Box(m, {-0.013f, gy - 0.015f, gz - 0.06f}, {0.013f, gy + 0.013f, gz + 0.075f}, gunPaint);
        const vec3 grip{0.0f, gy - 0.01f, gz - 0.035f}, fore{0.0f, gy - 0.008f, gz + 0.02f};
        S::Bar(m, {0.06f, shoulderY, 0.0f}, grip + vec3(0.016f, 0.0f, 0.0f), 0.017f, 4, shirt);
        S::Bar(m, {-0.06f, shoulderY, 0.0f}, fore + vec3(-0.016f, 0.0f, 0.0f), 0.017f, 4, shirt);
    } else if (pose.limp) {
        for (float side : {-1.0f, 1.0f})
            S::Bar(m, {side * 0.06f, shoulderY, 0.0f}, {side * 0.068f, hip + 0.005f, -0.005f}, 0.017f, 4,
                   shirt);
    } else {
        // A gunner feeds the gun: both hands forward, higher as the push goes on.
        for (float side : {-1.0f, 1.0f}) {
            const vec3 hand{side * 0.035f, hip + 0.045f + 0.03f * pose.push, 0.06f + 0.03f * pose.push};
            S::Bar(m, {side * 0.06f, shoulderY, 0.0f}, hand, 0.017f, 4, shirt);
        }
        S::Bar(m, {-0.03f, hip + 0.045f + 0.03f * pose.push, 0.08f + 0.03f * pose.push},
               {0.03f, hip + 0.045f + 0.03f * pose.push, 0.08f + 0.03f * pose.push}, 0.016f, 6,
               Shade(0.45f, kSecond));
    }
    if (pose.fall != 0.0f) {
        // Leaning back about the heels, lifted so the back lies on the deck rather than in it.
        const glm::mat4 fall = glm::translate(glm::mat4(1.0f), {0.0f, 0.035f * std::sin(pose.fall), -0.03f}) *
                               glm::rotate(glm::mat4(1.0f), -pose.fall, vec3(1, 0, 0)) *
                               glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.03f});
        return Placed(m, fall);
    }
    return m;
}

// A crew member afloat: waist in the water, waving with one arm, the other on the ring.
MeshData Swimmer() {
    MeshData m;
    const P shirt = Shade(1.1f), head = Shade(1.0f, MeshVertex::kSkin), cap = Shade(0.5f);
    S::Box(m, {-0.046f, -0.12f, -0.032f}, {0.046f, -0.015f, 0.032f}, shirt);
    const vec3 headAt{0.0f, 0.027f, 0.0f};
    S::Ball(m, headAt, vec3(0.043f), 8, 6, head);
    S::Taper(m, headAt + vec3(0.0f, 0.022f, 0.0f), headAt + vec3(0.0f, 0.042f, 0.0f), 0.046f, 0.03f, 8, cap);
    S::Bar(m, {0.055f, -0.03f, 0.0f}, {0.085f, 0.085f, 0.0f}, 0.015f, 5, shirt);
    S::Ball(m, {0.086f, 0.086f, 0.0f}, vec3(0.014f), 5, 3, head);
    S::Bar(m, {-0.055f, -0.03f, 0.0f}, {-0.06f, -0.1f, 0.02f}, 0.015f, 5, shirt);
    return m;
}

// ---------------------------------------------------------------------------------------------
// What floats.

// A bundle of four logs lashed together: a piece that becomes a cell.
MeshData FloatingPiece() {
    MeshData m;
    const float shades[] = {1.0f, 0.9f, 1.05f, 0.94f};
    // The logs lie across, as a deck's boards do.
    for (int i = 0; i < 4; ++i) {
        const float x = -0.225f + 0.15f * static_cast<float>(i);
        const float trim = 0.02f * Wobble(i, 7);
        S::Bar(m, {x, 0.0f, -0.3f + trim}, {x, 0.0f, 0.3f - trim}, 0.05f, 7, Shade(shades[i]));
    }
    for (float z : {-0.19f, 0.19f})
        S::Box(m, {-0.3f, -0.05f, z - 0.025f}, {0.3f, 0.05f, z + 0.025f}, Shade(0.45f));
    return m;
}

MeshData LifeRing() {
    MeshData m;
    constexpr int segments = 16;
    std::array<P, segments> paints;
    for (int i = 0; i < segments; ++i) paints[i] = (i / 2) % 2 == 0 ? P{kMain, 1.0f} : P{kSecond, 1.15f};
    S::Ring(m, 0.0f, 0.16f, 0.04f, segments, 6, {}, paints.data());
    return m;
}

// A ribbed drum with a bright warning band.
MeshData Barrel() {
    MeshData m;
    S::Taper(m, {0.0f, -0.27f, 0.0f}, {0.0f, -0.1f, 0.0f}, 0.185f, 0.205f, 12, Shade(1.0f));
    S::Taper(m, {0.0f, -0.1f, 0.0f}, {0.0f, 0.1f, 0.0f}, 0.205f, 0.205f, 12, Shade(1.0f));
    S::Taper(m, {0.0f, 0.1f, 0.0f}, {0.0f, 0.262f, 0.0f}, 0.205f, 0.186f, 12, Shade(1.0f));
    for (float y : {-0.17f, 0.17f})
        S::Bar(m, {0.0f, y - 0.015f, 0.0f}, {0.0f, y + 0.015f, 0.0f}, 0.216f, 12, Shade(0.55f));
    // The warning: a band round the middle and a triangle on the lid, in the second colour.
    S::Bar(m, {0.0f, -0.045f, 0.0f}, {0.0f, 0.045f, 0.0f}, 0.209f, 12, Shade(1.2f, kSecond));
    MeshData sign;
    S::Taper(sign, {0.0f, 0.262f, 0.0f}, {0.0f, 0.27f, 0.0f}, 0.11f, 0.1f, 3, Shade(1.2f, kSecond));
    m.Append(sign, S::At({-0.02f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}));  // pointing up the screen (-x)
    S::Bar(m, {0.1f, 0.262f, 0.09f}, {0.1f, 0.27f, 0.09f}, 0.025f, 6, Shade(0.5f));
    return m;
}

// ---------------------------------------------------------------------------------------------
// Shots and the map.

// A faceted bolt, pointed ahead (+z), in a ball's space.
MeshData Projectile() {
    MeshData m;
    S::Taper(m, {0.0f, 0.0f, -1.1f}, {0.0f, 0.0f, 0.25f}, 0.12f, 0.5f, 6, Shade(1.15f));
    S::Taper(m, {0.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 1.1f}, 0.5f, 0.0f, 6, Shade(1.35f));
    return m;
}

// A star of flame thrown forward (+z) from the muzzle.
MeshData MuzzleFlash() {
    MeshData m;
    S::Ball(m, vec3(0.0f), vec3(0.3f), 8, 4, Shade(1.2f));
    S::Taper(m, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.3f}, 0.3f, 0.0f, 5, Shade(1.3f));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) + kPi * 0.25f;
        S::Taper(m, {0.0f, 0.0f, 0.1f}, {0.6f * std::cos(a), 0.6f * std::sin(a), 0.35f}, 0.12f, 0.0f, 4,
                 Shade(1.1f));
    }
    S::Taper(m, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.3f}, 0.2f, 0.0f, 5, Shade(1.0f));
    return m;
}

// A round island in a cylinder's space (diameter 1, y -1 to 1): a wet skirt under the water, a
// beach, and a grassy hill (the second material) with a ragged outline.
MeshData Island() {
    MeshData m;
    constexpr int around = 18;
    struct Step {
        float r, y, shade, slot;
    };
    const Step steps[] = {{0.5f, -1.0f, 0.7f, kMain},     {0.47f, -0.55f, 0.85f, kMain},
                          {0.41f, -0.38f, 1.0f, kMain},   {0.35f, -0.22f, 1.05f, kMain},
                          {0.3f, -0.05f, 0.58f, kSecond}, {0.2f, 0.45f, 0.66f, kSecond},
                          {0.1f, 0.82f, 0.6f, kSecond},   {0.0f, 1.0f, 0.63f, kSecond}};
    auto point = [&](int step, int k) {
        const Step& s = steps[step];
        const float wobble = step == 0 ? 1.0f : 0.86f + 0.14f * Wobble(k % around, 11);
        const float a = glm::two_pi<float>() * static_cast<float>(k) / around;
        return vec3(s.r * wobble * std::cos(a), s.y, s.r * wobble * std::sin(a));
    };
    const int count = static_cast<int>(std::size(steps));
    for (int i = 0; i + 1 < count; ++i)
        for (int k = 0; k < around; ++k) {
            const vec3 a = point(i, k), b = point(i, k + 1), c = point(i + 1, k + 1), d = point(i + 1, k);
            const Step& s = steps[i + 1];
            const float shade = s.shade * (0.94f + 0.1f * Wobble(k, i));
            if (steps[i + 1].r <= 0.0f)
                m.AddTriangle(a, b, c, s.slot, shade);
            else
                m.AddQuad(a, b, c, d, s.slot, shade);
        }
    return m;
}

// A long island in a cube's space (its bottom at the waterline): a beach round a raised grassy
// top (the second material).
MeshData IslandBlock() {
    MeshData m;
    auto ring = [](float inset, float y) {
        return std::array<vec3, 4>{vec3(-0.5f + inset, y, -0.5f + inset),
                                   vec3(0.5f - inset, y, -0.5f + inset), vec3(0.5f - inset, y, 0.5f - inset),
                                   vec3(-0.5f + inset, y, 0.5f - inset)};
    };
    const std::array<vec3, 4> rings[] = {ring(0.0f, -0.5f), ring(0.025f, -0.3f), ring(0.05f, -0.12f),
                                         ring(0.1f, 0.25f), ring(0.16f, 0.5f)};
    const P paints[] = {Shade(0.75f), Shade(1.0f), Shade(0.62f, kSecond), Shade(0.68f, kSecond)};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            m.AddQuad(rings[i][k], rings[i][(k + 1) % 4], rings[i + 1][(k + 1) % 4], rings[i + 1][k],
                      paints[i].slot, paints[i].shade * (0.95f + 0.1f * Wobble(i, k)));
    const auto& top = rings[4];
    m.AddQuad(top[0], top[1], top[2], top[3], kSecond, 0.64f);
    return m;
}

// A few palms leaning out from one spot, at their own size: curved ringed trunks (the first
// material) under drooping fronds (the second) and coconuts.
MeshData Palms() {
    MeshData m;
    struct Tree {
        vec3 foot;
        float height, lean, turn;
    };
    const Tree trees[] = {{{0.0f, 0.0f, 0.0f}, 2.2f, 0.45f, 0.0f},
                          {{-0.5f, 0.0f, 0.45f}, 1.7f, 0.35f, 130.0f},
                          {{0.35f, 0.0f, -0.5f}, 1.4f, 0.3f, 250.0f}};
    for (const Tree& t : trees) {
        const float turn = glm::radians(t.turn);
        const vec3 out{std::cos(turn), 0.0f, std::sin(turn)};
        constexpr int pieces = 5;
        vec3 at = t.foot;
        for (int i = 0; i < pieces; ++i) {
            const float k = static_cast<float>(i + 1) / pieces;
            const vec3 next = t.foot + vec3(0.0f, t.height * k, 0.0f) + out * (t.lean * k * k);
            const float r = 0.11f - 0.05f * static_cast<float>(i) / pieces;
            S::Taper(m, at, next, r, r * 0.85f, 6, Shade(i % 2 == 0 ? 0.85f : 0.7f));
            at = next;
        }
        for (int f = 0; f < 7; ++f) {
            const float a =
                glm::two_pi<float>() * (static_cast<float>(f) + 0.4f * Wobble(f, 3)) / 7.0f + turn;
            const vec3 dir{std::cos(a), 0.0f, std::sin(a)};
            const float len = 0.85f + 0.25f * Wobble(f, 4);
            // Two flat pieces: up and out, then drooping to the tip.
            const vec3 mid = at + dir * (len * 0.5f) + vec3(0.0f, 0.18f, 0.0f);
            const vec3 tip = at + dir * len + vec3(0.0f, -0.2f, 0.0f);
            const vec3 side = glm::cross(dir, vec3(0.0f, 1.0f, 0.0f)) * 0.16f;
            const P leaf = Shade(0.55f + 0.2f * Wobble(f, 5), kSecond);
            m.AddQuad(at - side * 0.3f, mid - side, mid + side, at + side * 0.3f, leaf.slot, leaf.shade);
            m.AddQuad(mid - side, tip, tip, mid + side, leaf.slot, leaf.shade * 0.9f);
        }
        for (int c = 0; c < 3; ++c) {
            const float a = glm::two_pi<float>() * static_cast<float>(c) / 3.0f;
            S::Ball(m, at + vec3(0.09f * std::cos(a), -0.08f, 0.09f * std::sin(a)), vec3(0.06f), 5, 3,
                    Shade(0.4f));
        }
    }
    return m;
}

// A jagged boulder in a unit ball's space.
MeshData Rock() {
    MeshData m;
    constexpr int segments = 7, rings = 5;
    auto at = [&](int ring, int seg) {
        const float theta = kPi * static_cast<float>(ring) / rings;
        const float phi = glm::two_pi<float>() * static_cast<float>(seg % segments) / segments;
        const float r = ring == 0 || ring == rings ? 0.45f : 0.36f + 0.14f * Wobble(ring, seg % segments);
        return vec3(r * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                    r * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            const float shade = 0.85f + 0.25f * Wobble(r + 7, s);
            if (r == 0)
                m.AddTriangle(a, c, d, kMain, shade);
            else if (r == rings - 1)
                m.AddTriangle(a, b, c, kMain, shade);
            else
                m.AddQuad(a, b, c, d, kMain, shade);
        }
    return m;
}

// ---------------------------------------------------------------------------------------------
// The marks floating pieces carry: the special object in small, in one colour.

MeshData Group(std::initializer_list<std::pair<MeshData, vec3>> parts) {
    MeshData m;
    for (const auto& [part, at] : parts) m.Append(part, glm::translate(glm::mat4(1.0f), at));
    return m;
}

MeshData TurretModel(MeshData head, MeshData gun) {
    return Group({{TurretBase(), {0.0f, 0.06f, 0.0f}},
                  {std::move(head), {0.0f, 0.2f, 0.0f}},
                  {std::move(gun), {0.0f, 0.2f, 0.25f}}});
}

// ---------------------------------------------------------------------------------------------
// Registration.

struct Family {
    const char* name;
    std::function<MeshData()> build;
    // Poses: "<state>" or "<state>#<frame>", each built the same way.
    std::vector<std::pair<std::string, std::function<MeshData()>>> poses;
};

// "<state>" for frame 0, "<state>#<k>" for the others.
std::string FrameName(const char* state, int k) {
    std::string name(state);
    if (k > 0) {
        name += '#';
        name += std::to_string(k);
    }
    return name;
}

Pose Walk(int frame) {
    Pose p;
    const float swing[] = {0.45f, 0.0f, -0.45f, 0.0f};
    p.legSwing = swing[frame % 4];
    p.bounce = frame % 2 == 1 ? 0.008f : 0.0f;
    return p;
}

Pose Firing(int frame) {
    Pose p;
    p.aim = 1.0f;
    // The crew's shot leaves halfway through the loop: the kick shows from then.
    const float kick[] = {0.0f, 0.0f, 0.028f, 0.012f};
    p.recoil = kick[frame % 4];
    return p;
}

Pose Dying(int frame) {
    Pose p;
    // Hit: the gun goes, the arms drop, and the figure falls on its back.
    const float fall[] = {0.35f, 0.9f, 1.4f, 1.57f};
    p.fall = fall[frame % 4];
    p.gun = false;
    p.limp = true;
    return p;
}

// People are drawn a little larger than life on the raft, so that the crew reads from the
// camera's height.
constexpr float kPeopleScale = 1.3f;
// And larger again seen from afar (see MeshMotion::farScale); a gunner less, beside its turret.
constexpr float kFarPeopleScale = 2.2f;
constexpr float kFarGunnerScale = 1.6f;

MeshData Crew(const Pose& p) {
    return Placed(Figure(p), S::At({0.0f, -0.12f, 0.0f}, vec3(0.0f), vec3(kPeopleScale)));
}

MeshData Gunner(float push) {
    Pose p;
    p.gun = false;
    p.push = push;
    return Placed(Figure(p), S::At({0.0f, -0.24f, 0.0f}, vec3(0.0f), vec3(kPeopleScale)));
}

// A turret gun drawn `back` units back along its length.
MeshData Recoiled(MeshData gun, float back) {
    return Placed(gun, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -back}));
}

// The turret's firing loop, in as many frames: the guns kick back at the shot and run out again.
std::vector<std::pair<std::string, std::function<MeshData()>>> GunPoses(MeshData (*gun)()) {
    constexpr int frames = 8;
    const int shot = static_cast<int>(Turret::kShotTime / Turret::kFiringLoop * frames);
    std::vector<std::pair<std::string, std::function<MeshData()>>> poses;
    for (int k = 0; k < frames; ++k) {
        const int since = (k - shot + frames) % frames;
        const float back = since == 0 ? 0.04f : since == 1 ? 0.025f : since == 2 ? 0.01f : 0.0f;
        poses.emplace_back(FrameName("Firing", k), [gun, back] { return Recoiled(gun(), back); });
    }
    return poses;
}

std::vector<Family> Families() {
    std::vector<Family> f;
    f.push_back({N::kRaftPlank, RaftPlank, {}});
    f.push_back({N::kFence, Fence, {}});
    f.push_back({N::kCornerSplash, CornerSplash, {}});
    f.push_back({N::kWaterSplash, WaterSplash, {}});
    f.push_back({N::kMagnetBody, MagnetBody, {}});
    f.push_back({N::kMagnetPoles, MagnetPoles, {}});
    f.push_back({N::kMagnetRange, MagnetRange, {}});
    f.push_back({N::kFanBase, FanBase, {}});
    f.push_back({N::kFanEngine, FanEngine, {}});
    f.push_back({N::kFanPropeller, FanPropeller, {}});
    f.push_back({N::kTowerFrame, TowerFrame, {}});
    f.push_back({N::kTowerLookout, TowerLookout, {}});
    f.push_back({N::kTent, Tent, {}});
    f.push_back({N::kTentPole, TentPole, {}});
    f.push_back({N::kTurretBase, TurretBase, {}});
    f.push_back({N::kGreenTurretHead, GreenTurretHead, {}});
    f.push_back({N::kGreenTurretGun, GreenTurretGun, GunPoses(GreenTurretGun)});
    f.push_back({N::kBlueTurretHead, BlueTurretHead, {}});
    f.push_back({N::kBlueTurretGun, BlueTurretGun, GunPoses(BlueTurretGun)});
    f.push_back({N::kRedTurretHead, RedTurretHead, {}});
    f.push_back({N::kRedTurretGun, RedTurretGun, GunPoses(RedTurretGun)});

    Family crew{N::kCrew, [] { return Crew({}); }, {}};
    crew.poses.emplace_back("Idle", [] { return Crew({}); });
    for (int k = 0; k < 4; ++k) {
        crew.poses.emplace_back(FrameName("Walk", k), [k] { return Crew(Walk(k)); });
        crew.poses.emplace_back(FrameName("Firing", k), [k] { return Crew(Firing(k)); });
        crew.poses.emplace_back(FrameName("Dead", k), [k] { return Crew(Dying(k)); });
    }
    f.push_back(std::move(crew));
    Family gunner{N::kGunner, [] { return Gunner(0.0f); }, {}};
    gunner.poses.emplace_back("Firing", [] { return Gunner(0.0f); });
    gunner.poses.emplace_back("Firing#1", [] { return Gunner(1.0f); });
    f.push_back(std::move(gunner));

    f.push_back({N::kFloatingPiece, FloatingPiece, {}});
    f.push_back({N::kMagnetMark,
                 [] {
                     return Group({{MagnetBody(), vec3(0.0f)}, {MagnetPoles(), {0.0f, 0.12f, 0.0f}}});
                 },
                 {}});
    f.push_back({N::kFanMark,
                 [] {
                     return Group({{FanBase(), vec3(0.0f)},
                                   {FanEngine(), {0.0f, 0.17f, 0.0f}},
                                   {FanPropeller(), {0.0f, 0.17f, -0.13f}}});
                 },
                 {}});
    f.push_back({N::kTowerMark,
                 [] {
                     return Group({{TowerFrame(), vec3(0.0f)}, {TowerLookout(), {0.0f, 0.4f, 0.0f}}});
                 },
                 {}});
    f.push_back({N::kTentMark,
                 [] {
                     return Group({{Tent(), vec3(0.0f)}, {TentPole(), {0.0f, 0.22f, 0.0f}}});
                 },
                 {}});
    f.push_back({N::kGreenTurretMark, [] { return TurretModel(GreenTurretHead(), GreenTurretGun()); }, {}});
    f.push_back({N::kBlueTurretMark, [] { return TurretModel(BlueTurretHead(), BlueTurretGun()); }, {}});
    f.push_back({N::kRedTurretMark, [] { return TurretModel(RedTurretHead(), RedTurretGun()); }, {}});
    f.push_back({N::kSwimmer, [] { return Scaled(Swimmer(), vec3(kPeopleScale)); }, {}});
    f.push_back({N::kLifeRing, LifeRing, {}});
    f.push_back({N::kBarrel, Barrel, {}});
    f.push_back({N::kProjectile, Projectile, {}});
    f.push_back({N::kMuzzleFlash, MuzzleFlash, {}});
    f.push_back({N::kIsland, Island, {}});
    f.push_back({N::kIslandBlock, IslandBlock, {}});
    f.push_back({N::kRock, Rock, {}});
    f.push_back({N::kPalms, Palms, {}});
    return f;
}

}  // namespace

void GameMeshes::Register(MeshCatalog& catalog) {
    for (const Family& family : Families()) {
        const engine::Bounds* box = N::Find(family.name);
        if (!box) continue;
        // The mesh and its poses move together onto the box around all of them, so a pose
        // never leaves the box the engine measures by.
        MeshData base = family.build();
        std::vector<std::pair<std::string, MeshData>> poses;
        engine::Bounds all = base.bounds();
        for (const auto& [pose, build] : family.poses) {
            poses.emplace_back(std::string(family.name) + "@" + pose, build());
            all.Encapsulate(poses.back().second.bounds());
        }
        const glm::mat4 fit = S::MapBox(all, *box);
        auto place = [&](const MeshData& raw) {
            MeshData m = Placed(raw, fit);
            for (MeshVertex& v : m.vertices) v.position = glm::clamp(v.position, box->min(), box->max());
            return m;
        };
        catalog.Register(family.name, [&] { return place(base); });
        for (const auto& pose : poses) catalog.Register(pose.first, [&] { return place(pose.second); });
    }

    // What floats rides the swell; the fan's propeller spins; the range ring creeps round.
    // Soft shadows under decks, pieces, people and the tall specials tell how high each stands.
    const MeshMotion afloat{1.0f, 7.0f, 0.0f, 0.0f};
    auto shaded = [](MeshMotion motion, float shadow) {
        motion.shadow = shadow;
        return motion;
    };
    for (const char* name : {N::kMagnetMark, N::kFanMark, N::kTowerMark, N::kTentMark, N::kGreenTurretMark,
                             N::kBlueTurretMark, N::kRedTurretMark, N::kLifeRing})
        catalog.SetMotion(name, afloat);
    for (const char* name : {N::kFloatingPiece, N::kBarrel}) catalog.SetMotion(name, shaded(afloat, 1.8f));
    catalog.SetMotion(N::kRaftPlank, shaded({}, 2.1f));
    for (const char* name : {N::kTurretBase, N::kTowerFrame, N::kTent, N::kMagnetBody, N::kFanBase})
        catalog.SetMotion(name, shaded({}, 1.6f));
    // The sea turns shallow round islands and breaks on their beaches.
    MeshMotion round, square;
    round.shore = MeshMotion::Shore::Round;
    square.shore = MeshMotion::Shore::Square;
    catalog.SetMotion(N::kIsland, round);
    catalog.SetMotion(N::kIslandBlock, square);
    // People grow with the distance, about their feet, so the crew reads from the widest views
    // (a 0.4 unit figure is a few pixels tall from 40 units away).
    auto readable = [](const char* name, MeshMotion motion, float scale) {
        motion.farScale = scale;
        if (const engine::Bounds* box = N::Find(name)) motion.anchor = {0.0f, box->min().y, 0.0f};
        return motion;
    };
    catalog.SetMotion(N::kCrew, readable(N::kCrew, shaded({}, 3.2f), kFarPeopleScale));
    catalog.SetMotion(N::kGunner, readable(N::kGunner, shaded({}, 3.2f), kFarGunnerScale));
    catalog.SetMotion(N::kSwimmer, readable(N::kSwimmer, shaded(afloat, 2.6f), kFarPeopleScale));
    catalog.SetMotion(N::kFanPropeller, {0.0f, 0.0f, 2.5f, 0.0f});
    catalog.SetMotion(N::kMagnetRange, {0.0f, 0.0f, 0.0f, 0.04f});
}

}  // namespace app
