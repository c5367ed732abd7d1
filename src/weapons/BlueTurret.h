#pragma once

#include "weapons/Turret.h"

/// The blue turret. On enemy cells its guns fire from the blue turret pool the pool set-up
/// gives them; on the player's cells, from their template's.
class BlueTurret final : public engine::Behaviour<BlueTurret, Turret> {
public:
    const engine::OperationTable& Operations() const override;
    /// Hides both gunner figures, and nothing else.
    void TurnOff();
};
