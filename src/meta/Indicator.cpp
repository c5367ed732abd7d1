/*
 * Drives one off-screen indicator widget, as a box or an arrow. Awake looks up the widget's own
 * parts and the player's raft once, and the later calls write to what it found, passing over
 * missing images and texts. SetDistanceText is the regular refresh and branches to the arrow's or
 * the box's texts, while Activate takes the widget into use or gives it back.
 */
#include "meta/Indicator.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "enemy/Enemy.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/StatsCanvas.h"
#include "meta/Target.h"
#include "player/Player.h"

namespace {

/// Texts are refreshed every frame; writing only what changed keeps a steady frame free of
/// string building.
void Show(engine::Text& text, const char* value) {
    if (text.text() != value) text.SetText(value);
}

/// The first text among the children of `object`, depth first, hidden ones included.
engine::Text* FirstChildText(const engine::GameObject& object) {
    for (engine::GameObject* child : object.children())
        if (auto* t = child->GetComponentInChildren<engine::Text>(true)) return t;
    return nullptr;
}

/// The text on child `row` of `object`'s child `cell`, or null when the layout lacks it.
engine::Text* TextAt(const engine::GameObject& object, int row, int cell) {
    if (object.childCount() <= row) return nullptr;
    const engine::GameObject& r = object.GetChild(row);
    if (r.childCount() <= cell) return nullptr;
    return r.GetChild(cell).GetComponent<engine::Text>();
}

// Checks the object itself before its children, so the first match in depth-first order wins.
engine::GameObject* FindByName(engine::GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (engine::GameObject* child : object.children())
        if (engine::GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

void SetShown(engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

void Tint(engine::Image* image, const engine::Color& color) {
    if (image) image->SetColor(color);
}

}  // namespace

bool Indicator::Active() const {
    return gameObject().activeSelf();
}

void Indicator::Activate(bool active) {
    // A widget given back drops its marker, so a later comparison with owner cannot match one it
    // no longer shows.
    if (!active) owner = nullptr;
    gameObject().SetActive(active);
}

void Indicator::Awake() {
    engine::GameObject& self = gameObject();
    indicatorImage = self.GetComponent<engine::Image>();
    rectTransform = self.GetComponent<engine::RectTransform>();
    // The type must be set before this runs, as it decides which texts are looked up.
    if (indicatorType == IndicatorType::ARROW) {
        distanceText = FirstChildText(self);
    } else {
        stats = self.GetComponent<StatsCanvas>();
        healthText = TextAt(self, 1, 1);
        damageText = TextAt(self, 2, 1);
    }
    player = nullptr;
    // The search stops at the first object of that name even if it carries no Player, which leaves
    // player null and leads to the log line below.
    for (engine::GameObject* root : self.scene().roots())
        if (engine::GameObject* raft = FindByName(*root, kPlayerRaftName)) {
            player = raft->GetComponent<Player>();
            break;
        }
    if (!player)
        services().log().Write("Indicator \"" + self.name() + "\": no \"" + std::string(kPlayerRaftName) +
                               "\" with a Player in the scene, so its arrows show every raft in green");
    if (!rectTransform)
        services().log().Write("Indicator \"" + self.name() +
                               "\": the widget has no RectTransform, so it is placed by its Transform");
}

void Indicator::SetImageColor(const engine::Color& color) {
    Tint(indicatorImage, color);
}

void Indicator::SetDistanceText(float value, const Target& target) {
    if (indicatorType == IndicatorType::ARROW) {
        if (distanceText) SetArrowTexts(value, target);
    } else if (stats && healthText && damageText) {
        SetBoxTexts(target);
    }
}

void Indicator::SetArrowTexts(float value, const Target& target) {
    // Stays empty for a negative value. The floor keeps %.0f from rounding up, so 89.9 reads as 89
    // m, and 64 bytes hold even the largest float with its 39 digits.
    char buffer[64] = "";
    // +0.0f turns a -0 into 0.
    if (value >= 0.0f) std::snprintf(buffer, sizeof buffer, "%.0f m", std::floor(value) + 0.0f);
    Show(*distanceText, buffer);

    // The limits themselves do not count: 90 adds no chevron, 100 adds the second, 130 still only
    // the second, and 131 both.
    if (value > kThirdArrowDistance) {
        SetShown(secondArrow, true);
        SetShown(thirdArrow, true);
    } else {
        SetShown(secondArrow, value > kSecondArrowDistance);
        SetShown(thirdArrow, false);
    }

    const Enemy* enemy = target.RaftEnemy();
    // Without an enemy on the marker, or a player found by Awake, there is nothing to compare and
    // the arrow stays green.
    const bool stronger = enemy && player && enemy->AmIGoingToWin(*player);
    const engine::Color color = stronger ? engine::Color::red() : greenColor;
    Tint(indicatorImage, color);
    Tint(secondArrow, color);
    Tint(thirdArrow, color);
}

void Indicator::SetBoxTexts(const Target& target) {
    // Enough for the longest int: -2147483648 takes 12 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", target.GetHealth());
    Show(*healthText, buffer);
    std::snprintf(buffer, sizeof buffer, "%d", target.GetDamage());
    Show(*damageText, buffer);
    if (target.GetIsBoss())
        stats->GenerateBossName();
    else
        stats->GenerateName();
}

// The rotation is set in world space on the text alone, so the arrow's own turn is not added to
// it.
void Indicator::SetTextRotation(const glm::quat& rotation) {
    if (indicatorType == IndicatorType::ARROW && distanceText)
        distanceText->transform().SetRotation(rotation);
}

void Indicator::SetSkullRotation(const glm::quat& rotation) {
    if (skullImage) skullImage->transform().SetRotation(rotation);
}

void Indicator::TurnOnSkull() {
    SetShown(skullImage, true);
}

void Indicator::TurnOffSkull() {
    SetShown(skullImage, false);
}

void Indicator::OnCloned(const engine::CloneMap& map) {
    // Points the copy at its own parts; otherwise it would go on writing to the template's texts
    // and images. The player is not among them, since Awake finds it by name.
    skullImage = map.Remap(skullImage);
    secondArrow = map.Remap(secondArrow);
    thirdArrow = map.Remap(thirdArrow);
    indicatorImage = map.Remap(indicatorImage);
    distanceText = map.Remap(distanceText);
    stats = map.Remap(stats);
    healthText = map.Remap(healthText);
    damageText = map.Remap(damageText);
    rectTransform = map.Remap(rectTransform);
}
