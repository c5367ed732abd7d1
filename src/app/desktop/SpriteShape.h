#pragma once
#include <cstdint>
#include <string_view>

namespace app {

/// How the UI renderer draws an Image: the game names sprites, and the front end, which ships
/// no picture files, draws each name as a shape made in the shader. The values are the codes
/// the UI shader reads.
enum class SpriteShape : std::uint8_t {
    Text = 0,  // a glyph from the font atlas (not a sprite)
    RoundedRect = 1,
    Rect = 2,
    Circle = 3,
    Ring = 4,
    Arrow = 5,    // points along +x; turn it with the Transform's rotation
    Chevron = 6,  // points along +x, like the arrow
    Skull = 7,
    Coin = 8,
    Gem = 9,
    Star = 10,
    Heart = 11,
    Bolt = 12,
    Shield = 13,
    Lock = 14,
    Cross = 15,
    Check = 16,
    Chest = 17,
    EdgeGlow = 18,  // the frame of a haptic flash (front end only)
    Frame = 19,     // corner brackets round a marked thing
};

/// The shape for a sprite name. The name is cut into words (spaces, '_', '-', digits and
/// camel case: "BossSkull_01" is "boss", "skull"), and the first word that names a shape
/// decides ("HealthBar": a heart); a name without one, the empty name included, is a
/// rounded rectangle, the look of bars, panels and buttons.
SpriteShape SpriteShapeFor(std::string_view sprite);

}  // namespace app
