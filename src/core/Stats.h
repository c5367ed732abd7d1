#pragma once

/// The live figures of a raft in a fight; `Player` and `Enemy` each alias it as their `Stats`.
struct Stats {
    int health = 0;
    int armour = 0;  // carried for the record; nothing reads it
    int damage = 0;
    float rateOfFire = 1.0f;  // ticks per second at the start of a fight; kept above zero

    bool operator==(const Stats&) const = default;
};
