#pragma once

/// How a raft expects a fight to go and how fast it ticks damage at its opponent. Both sides of
/// a fight use it, in single precision.
class FightPace {
public:
    /// The figures of one side that the estimate reads.
    struct Side {
        int health = 0;
        int damage = 0;
    };

    /// Whether a tie in the estimate counts as a win: at a fight start it does (both sides), in
    /// the enemy movement's look at a player it does not.
    enum class Ties { Win, Loss };

    /// The weight of a side's damage in the estimate: 10 / damage from 10 up, else 1.
    static float DamageWeight(int damage);
    /// True when weight(own damage) × opponent health ≤ weight(opponent damage) × own health
    /// (strictly less with Ties::Loss).
    static bool AmIGoingToWin(Side own, Side opponent, Ties ties);

    /// The longest a fight may take, in seconds of ticking, when the raft expects to win or lose.
    static constexpr float kWinningCap = 3.5f;
    static constexpr float kLosingCap = 4.5f;
    /// Seconds between two damage ticks: 10 / own damage, shortened to cap / opponent health when
    /// ticking the opponent's health away at that pace would take longer than the cap. A pace
    /// that would never tick (no damage against no health) is the cap itself.
    static float TickTime(int ownDamage, int opponentHealth, bool goingToWin);
};
