#pragma once

/// The extra damage a raft's manned turrets bring to a fight, and what one damage tick deals.
/// Both sides of a fight use it: the player's raft counts its weapon levels, enemy rafts do not.
class TurretDamage {
public:
    /// One figure per turret colour.
    template <class T>
    struct PerColour {
        T green{};
        T red{};
        T blue{};
    };

    /// The bonus of the manned turrets: for each colour c, a_c = B + B × share_c × 1.1 with the
    /// opposing raft's share of turrets of that colour, and the bonus is the sum over the colours
    /// of trunc(a_c × manned_c + level_c), each term truncated toward zero on its own (in double
    /// precision). A colour's weapon level counts even when none of its turrets is manned;
    /// without levels (enemy rafts) the terms are trunc(a_c × manned_c).
    static int Calculate(int baseDamage, PerColour<float> opponentShares, PerColour<int> mannedTurrets,
                         PerColour<int> weaponLevels);
    /// The same without weapon levels.
    static int Calculate(int baseDamage, PerColour<float> opponentShares, PerColour<int> mannedTurrets);

    /// What one damage tick deals: trunc(turretDamage × 0.5) + 1, in single precision.
    static int AmountPerTick(int turretDamage);
    /// The training scene's fixed tick.
    static constexpr int kTrainingAmountPerTick = 3;
};
