#pragma once
#include <glm/glm.hpp>

namespace engine {
class Services;
}

namespace app {

class UiRenderer;

/// What the front end shows for the platform services over the game: the test store's sheet
/// while a purchase waits for the person (the product, its price, BUY and CANCEL, marked as the
/// test store), and the advert screen while a rewarded advert plays (full screen, a countdown of
/// its length in unscaled time, a close control that ends it early as skipped). While either is
/// up it takes every tap; the game underneath keeps its own time scale.
///
/// Positions are viewport pixels from the bottom-left corner, y up, for a picture of `size`.
class ServiceScreens {
public:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        bool Contains(const glm::vec2& p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };
    struct Places {
        Box sheet, buy, cancel;
        Box advertClose;
    };
    static Places PlacesFor(const glm::vec2& size);

    /// Something is up that takes the taps.
    static bool Up(engine::Services& services);
    /// A tap at `p`; true when a screen took it (every tap while one is up).
    static bool Tap(engine::Services& services, const glm::vec2& p, const glm::vec2& size);
    static void Draw(UiRenderer& ui, engine::Services& services, const glm::vec2& size);
};

}  // namespace app
