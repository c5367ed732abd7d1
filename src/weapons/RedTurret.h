#pragma once

#include "weapons/Turret.h"

/// The red turret. Its guns fire from the red turret pool, set by the set-up tools on both sides.
class RedTurret final : public engine::Behaviour<RedTurret, Turret> {
public:
    const engine::OperationTable& Operations() const override;
    /// Hides both gunner figures, and nothing else.
    void TurnOff();
};
