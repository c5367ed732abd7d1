/*
 * Adds three colour terms as whole numbers and turns a damage figure into one tick's amount. The
 * form without levels passes zeros to the full one, so both share one formula.
 */
#include "weapons/TurretDamage.h"

namespace {

// a = B + B × share × 1.1, then trunc(a × manned + level): the cast truncates toward zero.
int Term(int baseDamage, float share, int manned, int level) {
    const double b = static_cast<double>(baseDamage);
    const double a = b + b * static_cast<double>(share) * 1.1;
    // With B = 10, share 0.5, two manned and level 3, a is 15.5 and the term is trunc(34.0) = 34.
    return static_cast<int>(a * static_cast<double>(manned) + static_cast<double>(level));
}

}  // namespace

int TurretDamage::Calculate(int baseDamage, PerColour<float> opponentShares, PerColour<int> mannedTurrets,
                            PerColour<int> weaponLevels) {
    return Term(baseDamage, opponentShares.green, mannedTurrets.green, weaponLevels.green) +
           Term(baseDamage, opponentShares.red, mannedTurrets.red, weaponLevels.red) +
           Term(baseDamage, opponentShares.blue, mannedTurrets.blue, weaponLevels.blue);
}

int TurretDamage::Calculate(int baseDamage, PerColour<float> opponentShares, PerColour<int> mannedTurrets) {
    return Calculate(baseDamage, opponentShares, mannedTurrets, PerColour<int>{});
}

int TurretDamage::AmountPerTick(int turretDamage) {
    // The added one keeps a zero bonus from dealing nothing: 0 gives 1, and 5 gives 2 + 1 = 3.
    return static_cast<int>(static_cast<float>(turretDamage) * 0.5f) + 1;
}
