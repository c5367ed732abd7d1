/*
 * Lays out, draws and hit-tests two overlays above the game: the purchase sheet and the advert.
 * Nothing is kept here between calls; what is up is asked of the services each time. Tap and Draw
 * both take their boxes from PlacesFor, so they must be given the same size or the taps miss the
 * drawn buttons. The advert is drawn last and tested first, so it wins when both are up.
 */
#include "app/desktop/ServiceScreens.h"

#include <cmath>
#include <string>

#include "app/desktop/SpriteShape.h"
#include "app/desktop/UiRenderer.h"
#include "engine/Services.h"

namespace app {
namespace {

// The partial alpha leaves the game visible behind the sheet, while kAdvert is opaque and hides
// it.
constexpr engine::Color kShade{0.02f, 0.04f, 0.07f, 0.6f};
constexpr engine::Color kSheet{0.94f, 0.95f, 0.97f, 1.0f};
constexpr engine::Color kInk{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color kMuted{0.38f, 0.42f, 0.48f, 1.0f};
constexpr engine::Color kBuy{0.25f, 0.72f, 0.38f, 1.0f};
constexpr engine::Color kCancel{0.78f, 0.8f, 0.84f, 1.0f};
constexpr engine::Color kWarning{0.85f, 0.45f, 0.1f, 1.0f};
constexpr engine::Color kAdvert{0.05f, 0.05f, 0.09f, 1.0f};

}  // namespace

// Lengths scale with the width alone; the height only places the advert's close control. At 1080
// wide `u` is 2, so the buttons are 460 by 144, with cancel starting at x 60 and buy at 1080 - 60
// - 460 = 560.
ServiceScreens::Places ServiceScreens::PlacesFor(const glm::vec2& size) {
    const float u = size.x / 540.0f;  // laid out for the 540-wide window
    Places p;
    p.sheet = {{0.0f, 0.0f}, {size.x, 400.0f * u}};
    const glm::vec2 button{230.0f * u, 72.0f * u};
    p.cancel = {{30.0f * u, 40.0f * u}, button};
    p.buy = {{size.x - 30.0f * u - button.x, 40.0f * u}, button};
    p.advertClose = {{size.x - 84.0f * u, size.y - 84.0f * u}, {64.0f * u, 64.0f * u}};
    return p;
}

bool ServiceScreens::Up(engine::Services& services) {
    return services.store().sheet() || services.adverts().isShowing();
}

bool ServiceScreens::Tap(engine::Services& services, const glm::vec2& p, const glm::vec2& size) {
    const Places places = PlacesFor(size);
    // The advert covers everything, the sheet too.
    if (services.adverts().isShowing()) {
        // Taps outside the close box are still reported as taken, so they reach neither the sheet
        // nor the game.
        if (places.advertClose.Contains(p)) services.adverts().Close();
        return true;
    }
    if (services.store().sheet()) {
        // The two boxes never overlap, so one tap decides at most once: at 540 wide cancel spans x
        // 30 to 260 and buy 280 to 510.
        if (places.buy.Contains(p)) services.store().Decide(engine::PurchaseOutcome::Completed);
        if (places.cancel.Contains(p)) services.store().Decide(engine::PurchaseOutcome::Cancelled);
        return true;
    }
    return false;
}

void ServiceScreens::Draw(UiRenderer& ui, engine::Services& services, const glm::vec2& size) {
    const float u = size.x / 540.0f;
    const Places places = PlacesFor(size);
    if (const engine::PurchaseStore::Sheet* sheet = services.store().sheet()) {
        ui.AddShape(SpriteShape::Rect, {0.0f, 0.0f}, size, kShade);
        // Drawn 24 units taller than its box, while the text below is placed from the box's own
        // top, so the extra strip stays empty above the warning band.
        ui.AddShape(SpriteShape::RoundedRect, places.sheet.min, places.sheet.size + glm::vec2(0.0f, 24.0f * u),
                    kSheet);
        const float top = places.sheet.size.y;
        ui.AddShape(SpriteShape::RoundedRect, {20.0f * u, top - 62.0f * u}, {size.x - 40.0f * u, 40.0f * u},
                    kWarning);
        ui.AddText("TEST STORE \xC2\xB7 no money changes hands", 17.0f * u, {20.0f * u, top - 62.0f * u},
                   {size.x - 40.0f * u, 40.0f * u}, engine::Color::white());
        ui.AddText(sheet->product.title, 26.0f * u, {20.0f * u, top - 150.0f * u}, {size.x - 40.0f * u, 60.0f * u},
                   kInk);
        ui.AddText(sheet->product.price.empty() ? "no price" : sheet->product.price, 44.0f * u,
                   {20.0f * u, top - 230.0f * u}, {size.x - 40.0f * u, 70.0f * u}, kInk);
        ui.AddText(sheet->product.storeSpecificId, 15.0f * u, {20.0f * u, top - 270.0f * u},
                   {size.x - 40.0f * u, 30.0f * u}, kMuted);
        ui.AddShape(SpriteShape::RoundedRect, places.cancel.min, places.cancel.size, kCancel);
        ui.AddText("CANCEL", 26.0f * u, places.cancel.min, places.cancel.size, kInk);
        ui.AddShape(SpriteShape::RoundedRect, places.buy.min, places.buy.size, kBuy);
        ui.AddText("BUY", 28.0f * u, places.buy.min, places.buy.size, engine::Color::white());
    }
    engine::AdvertService& adverts = services.adverts();
    if (adverts.isShowing()) {
        ui.AddShape(SpriteShape::Rect, {0.0f, 0.0f}, size, kAdvert);
        // Heights on this screen are shares of `size.y`, but the sizes follow the width. At 540 by
        // 960 the ring spans y 384 to 544 and the placement line starts at 555.2, just clear of
        // it.
        ui.AddText("TEST ADVERT", 40.0f * u, {0.0f, size.y * 0.62f}, {size.x, 60.0f * u}, engine::Color::white());
        ui.AddText(adverts.showingPlacement(), 18.0f * u, {0.0f, size.y * 0.62f - 40.0f * u}, {size.x, 30.0f * u},
                   {0.7f, 0.75f, 0.82f, 1.0f});
        // Rounds up, so 4.2 seconds shows 5 and 0 appears only at the end. The tiny subtraction
        // keeps a rounding error from adding a second: 5.0000000001 shows 5, not 6.
        const int left = static_cast<int>(std::ceil(adverts.secondsLeft() - 1e-9));
        ui.AddShape(SpriteShape::Ring, {size.x * 0.5f - 80.0f * u, size.y * 0.4f}, {160.0f * u, 160.0f * u},
                    {1.0f, 0.82f, 0.3f, 1.0f});
        ui.AddText(std::to_string(left), 72.0f * u, {size.x * 0.5f - 80.0f * u, size.y * 0.4f},
                   {160.0f * u, 160.0f * u}, engine::Color::white());
        ui.AddText("the reward comes at the end; close to skip it", 17.0f * u, {0.0f, size.y * 0.4f - 60.0f * u},
                   {size.x, 30.0f * u}, {0.7f, 0.75f, 0.82f, 1.0f});
        ui.AddShape(SpriteShape::Circle, places.advertClose.min, places.advertClose.size, {0.25f, 0.27f, 0.32f, 1.0f});
        // A quarter in from the corner at half the size centres the cross in the circle.
        ui.AddShape(SpriteShape::Cross, places.advertClose.min + places.advertClose.size * 0.25f,
                    places.advertClose.size * 0.5f, engine::Color::white());
    }
}

}  // namespace app
