#pragma once
#include "engine/Component.h"
#include "meta/LockIcon.h"

/// The icon of a non-turret special kind on the objects screen.
class RaftObject final : public engine::Behaviour<RaftObject, LockIcon> {};
