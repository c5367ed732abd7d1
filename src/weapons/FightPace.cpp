#include "weapons/FightPace.h"

#include <cmath>

float FightPace::DamageWeight(int damage) {
    return damage >= 10 ? 10.0f / static_cast<float>(damage) : 1.0f;
}

bool FightPace::AmIGoingToWin(Side own, Side opponent, Ties ties) {
    const float mine = DamageWeight(own.damage) * static_cast<float>(opponent.health);
    const float theirs = DamageWeight(opponent.damage) * static_cast<float>(own.health);
    return ties == Ties::Win ? mine <= theirs : mine < theirs;
}

float FightPace::TickTime(int ownDamage, int opponentHealth, bool goingToWin) {
    const float cap = goingToWin ? kWinningCap : kLosingCap;
    const float h = static_cast<float>(opponentHealth);
    float s = 10.0f / static_cast<float>(ownDamage);  // no damage: infinite, which the cap shortens
    if (s * h > cap) s = cap / h;
    // No damage against no health leaves the infinite pace (∞ × 0 is no number): a wait that
    // never ends would stall the damage routine, so tick at the cap instead.
    if (!std::isfinite(s)) s = cap;
    return s;
}
