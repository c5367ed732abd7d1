/*
 * Pins down which drawn shape a sprite name leads to, using a table of names and expected shapes.
 * Matching goes by whole words, and names without a known word, the empty one included, fall back
 * to RoundedRect.
 */
#include "app/desktop/SpriteShape.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteShape, SpriteNamesPickTheirShapeByTheirWords) {
    using S = app::SpriteShape;
    // A telling word wins over a plain one beside it: "CloseButton" gives Cross, though "Button"
    // alone gives RoundedRect.
    const std::pair<const char*, S> cases[] = {
        {"", S::RoundedRect},
        {"Button", S::RoundedRect},
        {"StartButton", S::RoundedRect},  // "start" is not "star"
        {"Background", S::RoundedRect},
        {"BossSkull", S::Skull},
        {"skull_icon", S::Skull},
        {"IndicatorArrow", S::Arrow},
        {"chevrons-red", S::Chevron},
        {"target-box", S::Frame},
        {"indicator-arrow", S::Arrow},
        {"Checkbox", S::RoundedRect},  // one word, not "box"
        {"JoystickKnob", S::Circle},
        {"Ring", S::Ring},
        {"CoinIcon", S::Coin},
        {"gem_02", S::Gem},
        {"HPBar", S::Heart},
        {"HealthFill", S::Heart},
        {"DamageIcon", S::Bolt},
        {"Armour", S::Shield},
        {"LockIcon", S::Lock},
        {"CloseButton", S::Cross},
        {"Checkmark", S::RoundedRect},  // one word, not "check"
        {"check", S::Check},
        {"Chest", S::Chest},
        {"WhiteSquare", S::Rect},
        {"UISprite", S::RoundedRect},
    };
    // The casts make a failure print the shapes as numbers, with the sprite name added.
    for (const auto& [name, shape] : cases)
        EXPECT_EQ(static_cast<int>(app::SpriteShapeFor(name)), static_cast<int>(shape)) << name;
}

}  // namespace
