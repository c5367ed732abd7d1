/*
 * Turns a sprite name into the shape code the UI shader draws, by looking its words up in a fixed
 * table. SpriteShapeFor starts from the rounded rectangle and offers the words of the name to
 * Shape, which overwrites that default on a match. The order of the words in the name decides, not
 * the order of the table. Nothing is kept between calls.
 */
#include "app/desktop/SpriteShape.h"

#include <array>

#include "app/desktop/NameWords.h"

namespace app {
namespace {

struct Keyword {
    std::string_view word;
    SpriteShape shape;
};

// Entries are compared with whole words, so a plural or a second spelling needs its own line
// ("coin" and "coins", "armour" and "armor"). Each word stands here once; of two equal words the
// later would never be reached.
constexpr std::array kKeywords{
    Keyword{"skull", SpriteShape::Skull},     Keyword{"boss", SpriteShape::Skull},
    Keyword{"chevron", SpriteShape::Chevron}, Keyword{"chevrons", SpriteShape::Chevron},
    Keyword{"arrow", SpriteShape::Arrow},     Keyword{"pointer", SpriteShape::Arrow},
    Keyword{"indicator", SpriteShape::Arrow}, Keyword{"ring", SpriteShape::Ring},
    Keyword{"outline", SpriteShape::Ring},    Keyword{"knob", SpriteShape::Circle},
    Keyword{"handle", SpriteShape::Circle},   Keyword{"circle", SpriteShape::Circle},
    Keyword{"dot", SpriteShape::Circle},      Keyword{"round", SpriteShape::Circle},
    Keyword{"joystick", SpriteShape::Circle}, Keyword{"ball", SpriteShape::Circle},
    Keyword{"coin", SpriteShape::Coin},       Keyword{"coins", SpriteShape::Coin},
    Keyword{"gold", SpriteShape::Coin},       Keyword{"money", SpriteShape::Coin},
    Keyword{"gem", SpriteShape::Gem},         Keyword{"gems", SpriteShape::Gem},
    Keyword{"diamond", SpriteShape::Gem},     Keyword{"crystal", SpriteShape::Gem},
    Keyword{"star", SpriteShape::Star},       Keyword{"stars", SpriteShape::Star},
    Keyword{"heart", SpriteShape::Heart},     Keyword{"health", SpriteShape::Heart},
    Keyword{"hp", SpriteShape::Heart},        Keyword{"life", SpriteShape::Heart},
    Keyword{"damage", SpriteShape::Bolt},     Keyword{"attack", SpriteShape::Bolt},
    Keyword{"bolt", SpriteShape::Bolt},       Keyword{"power", SpriteShape::Bolt},
    Keyword{"lightning", SpriteShape::Bolt},  Keyword{"shield", SpriteShape::Shield},
    Keyword{"armour", SpriteShape::Shield},   Keyword{"armor", SpriteShape::Shield},
    Keyword{"lock", SpriteShape::Lock},       Keyword{"locked", SpriteShape::Lock},
    Keyword{"padlock", SpriteShape::Lock},    Keyword{"close", SpriteShape::Cross},
    Keyword{"cross", SpriteShape::Cross},     Keyword{"cancel", SpriteShape::Cross},
    Keyword{"check", SpriteShape::Check},     Keyword{"tick", SpriteShape::Check},
    Keyword{"ok", SpriteShape::Check},        Keyword{"done", SpriteShape::Check},
    Keyword{"chest", SpriteShape::Chest},     Keyword{"square", SpriteShape::Rect},
    Keyword{"rect", SpriteShape::Rect},       Keyword{"white", SpriteShape::Rect},
    Keyword{"pixel", SpriteShape::Rect},      Keyword{"solid", SpriteShape::Rect},
    Keyword{"box", SpriteShape::Frame},       Keyword{"frame", SpriteShape::Frame},
    Keyword{"brackets", SpriteShape::Frame},
};

// Writes `out` on a match and otherwise leaves it alone, which is how the caller's default
// survives a name without a known word.
bool Shape(std::string_view word, SpriteShape& out) {
    for (const Keyword& k : kKeywords)
        if (SameWordIgnoringCase(word, k.word)) {
            out = k.shape;
            return true;
        }
    return false;
}

}  // namespace

SpriteShape SpriteShapeFor(std::string_view sprite) {
    SpriteShape shape = SpriteShape::RoundedRect;
    // Returning true ends the search: "GoldRing" becomes a coin because "gold" is met before
    // "ring", while "RingGold" becomes a ring.
    AnyNameWord(sprite, [&](std::string_view word) { return Shape(word, shape); });
    return shape;
}

}  // namespace app
