#pragma once
#include "engine/Component.h"

/// Marks a stage's object in the level scene; it carries no data and does nothing.
class Stage final : public engine::Behaviour<Stage> {};
