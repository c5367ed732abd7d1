#pragma once
#include "engine/Component.h"
#include "meta/LockIcon.h"

/// The icon of a turret kind on the weapons screen.
class RaftWeapon final : public engine::Behaviour<RaftWeapon, LockIcon> {};
