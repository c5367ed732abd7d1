/*
 * Turns a physical key into a stick direction; two keys share each direction, and a key outside
 * these eight gives nullopt, which the caller must tell apart from a direction.
 */
#include "app/desktop/KeyBindings.h"

namespace app {

std::optional<StickKey> StickKeyFor(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            return StickKey::Up;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            return StickKey::Down;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            return StickKey::Left;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            return StickKey::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace app
