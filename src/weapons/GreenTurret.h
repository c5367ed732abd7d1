#pragma once

#include "weapons/Turret.h"

/// The green turret. Its guns keep the projectile pool their template gives them, on the
/// player's rafts and on enemy rafts alike.
class GreenTurret final : public engine::Behaviour<GreenTurret, Turret> {};
