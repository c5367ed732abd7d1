#pragma once
#include <optional>

#include <SDL_scancode.h>

#include "app/desktop/InputRouter.h"

namespace app {

/// The stick direction a key gives: W A S D and the arrow keys, by their place on the keyboard
/// (scancodes), so the same keys steer on every layout.
std::optional<StickKey> StickKeyFor(SDL_Scancode key);

}  // namespace app
