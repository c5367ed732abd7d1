/*
 * Checks the fight arithmetic with worked tables; no scene is needed because the functions depend
 * on their arguments alone. TurretDamage turns manned turrets, weapon levels and the opponent's
 * colour shares into a damage bonus, and converts turret damage into an amount per tick. FightPace
 * weighs two sides to estimate a winner and derives the time between ticks, which is shorter for
 * long fights and depends on whether the caller is winning. Several rows sit on a rounding edge or
 * an exact tie, so reordering the arithmetic can change their results.
 */
#include <gtest/gtest.h>

#include "weapons/FightPace.h"
#include "weapons/TurretDamage.h"

namespace {

using Shares = TurretDamage::PerColour<float>;
using Counts = TurretDamage::PerColour<int>;

// For each colour a = base + base × share × 1.1, and its term is trunc(a × manned + level); the
// three whole terms are then added.
TEST(TurretDamage, EachColourIsTruncatedOnItsOwn) {
    struct Case {
        const char* what;
        int base;
        Shares shares;
        Counts manned;
        Counts levels;
        int expected;
    } cases[] = {
        {"no turrets, no levels", 1, {}, {}, {}, 0},
        {"no turrets: the sum of the three weapon levels", 1, {}, {}, {1, 2, 3}, 6},
        {"plain turrets against a raft without turrets", 1, {}, {2, 1, 1}, {}, 4},
        // a = 1 + 0.5 × 1.1 = 1.55 for every colour: 1 + 1 + 1, where a sum first would give 4.
        {"1.55 three times", 1, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {}, 3},
        // trunc(1.55 + 1) + trunc(1.55 × 2 + 0) + trunc(0 + 2).
        {"levels join their own colour's term", 1, {0.5f, 0.5f, 0.5f}, {1, 2, 0}, {1, 0, 2}, 2 + 3 + 2},
        // Four green against an all-green raft: a = 2.1, 8.4 → 8.
        {"all the opponent's turrets of the manned colour", 1, {1.0f, 0.0f, 0.0f}, {4, 0, 0}, {}, 8},
        // The opponent's share arrives in single precision and the sum runs in double:
        // 3 + 3 × (5/6) × 1.1 = 5.7499999…, × 4 = 22.999999… → 22 (single precision would give 23).
        {"double precision", 3, {5.0f / 6.0f, 0.0f, 0.0f}, {4, 0, 0}, {}, 22},
        {"a level without manned turrets still counts", 1, {0.25f, 0.25f, 0.5f}, {0, 0, 1}, {0, 3, 0}, 3 + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurretDamage::Calculate(c.base, c.shares, c.manned, c.levels), c.expected) << c.what;
}

TEST(TurretDamage, EnemyRaftsCountNoLevels) {
    // Without the level argument the bonus is the enemy's: trunc(a × manned) per colour.
    EXPECT_EQ(TurretDamage::Calculate(1, {}, {}), 0);
    // The values of a are 1.55, 1.275 and 1.275, so the terms are 1.55, 1.275 and 2.55. Truncated
    // one by one they give 4, where a sum first would give 5.
    EXPECT_EQ(TurretDamage::Calculate(1, {0.5f, 0.25f, 0.25f}, {1, 1, 2}), 1 + 1 + 2);
}

// The expected values follow half the damage, rounded down, plus one: 5 gives 2 + 1 = 3, and 0
// still gives 1.
TEST(TurretDamage, AmountPerTick) {
    struct Case {
        int turretDamage, expected;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {5, 3}, {6, 4}, {17, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(TurretDamage::AmountPerTick(c.turretDamage), c.expected) << c.turretDamage;
    EXPECT_EQ(TurretDamage::kTrainingAmountPerTick, 3);
}

// Each side's health is multiplied by the weight f of the other side's damage, and the larger
// product wins. The weight f(d) is 1 up to 10 and 10 / d above that.
TEST(FightPace, WinEstimate) {
    using Ties = FightPace::Ties;
    struct Case {
        const char* what;
        // Written as health first, then damage: {9, 8} is health 9 with damage 8.
        FightPace::Side own, opponent;
        // The expected answers under Ties::Win and Ties::Loss; they differ just in the rows where
        // both products are equal.
        bool atFightStart, strict;
    } cases[] = {
        // f(8) × 10 = 10 against f(12) × 9 = 7.5.
        {"enemy damage 8 health 9 against a player with 12 and 10", {9, 8}, {10, 12}, false, false},
        {"the player's side of the same fight", {10, 12}, {9, 8}, true, true},
        // Both weights 1: 10 × 1 against 10 × 1.
        {"equal estimates: a win at the fight start, a loss to the movement", {10, 5}, {10, 5}, true, false},
        // f(20) = 0.5: 0.5 × 30 = 15 against f(10) × 15 = 15.
        {"a tie through the weights", {15, 20}, {30, 10}, true, false},
        {"damage below 10 weighs 1 whatever it is", {11, 1}, {10, 9}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FightPace::AmIGoingToWin(c.own, c.opponent, Ties::Win), c.atFightStart) << c.what;
        EXPECT_EQ(FightPace::AmIGoingToWin(c.own, c.opponent, Ties::Loss), c.strict) << c.what;
    }
    EXPECT_FLOAT_EQ(FightPace::DamageWeight(9), 1.0f);
    // The boundary itself still weighs 1, since 10 / 10 joins the flat part without a jump.
    EXPECT_FLOAT_EQ(FightPace::DamageWeight(10), 1.0f);
    EXPECT_FLOAT_EQ(FightPace::DamageWeight(40), 0.25f);
}

TEST(FightPace, TickTime) {
    struct Case {
        const char* what;
        // Zero is allowed for either value: no damage falls back to the cap, and no health leaves
        // the plain time, 10 / 4 = 2.5.
        int damage, opponentHealth;
        bool winning;
        float expected;
    } cases[] = {
        {"damage 5 against 20, winning: 2 × 20 > 3.5", 5, 20, true, 3.5f / 20.0f},
        {"damage 5 against 20, losing", 5, 20, false, 4.5f / 20.0f},
        {"short enough already", 10, 2, true, 1.0f},
        {"exactly at the cap is not shortened", 20, 7, true, 0.5f},
        {"just over the cap", 20, 8, true, 3.5f / 8.0f},
        {"no damage: the cap over the health", 0, 20, true, 3.5f / 20.0f},
        {"no damage against no health ticks at the cap", 0, 0, false, 4.5f},
        {"an opponent already at 0", 4, 0, true, 2.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FightPace::TickTime(c.damage, c.opponentHealth, c.winning), c.expected) << c.what;
    // The single-precision figure of the player's case: 3.5f / 20.
    EXPECT_EQ(FightPace::TickTime(5, 20, true), 0.175f);
}

}  // namespace
