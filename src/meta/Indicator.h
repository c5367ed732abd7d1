#pragma once
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "meta/IndicatorType.h"

namespace engine {
class CloneMap;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Player;
class StatsCanvas;
class Target;

/// One widget of the off-screen indicator, a box or an arrow by its template:
/// - a box sits over a raft on screen and shows its health, damage and name: its own object
///   carries a `StatsCanvas`, child 1 holds the health text as its child 1, child 2 the damage
///   text as its child 1;
/// - an arrow sits at the screen edge, turned toward a raft off screen, and shows the distance
///   (the first text among its children) and one to three chevrons by distance, all red when the
///   raft would beat the player's raft in a fight and `greenColor` otherwise.
/// Either may carry a skull, shown for the boss. The widget is placed by its `RectTransform`.
///
/// A widget is in use while its own object is active (`Active`); the pools hand out the others.
class Indicator final : public engine::Behaviour<Indicator> {
public:
    /// A chevron is added beyond each of these distances.
    static constexpr float kSecondArrowDistance = 90.0f;
    static constexpr float kThirdArrowDistance = 130.0f;
    /// The scene object whose `Player` the arrows compare the rafts with.
    static constexpr std::string_view kPlayerRaftName = "Player Raft";

    // Template values.
    IndicatorType indicatorType = IndicatorType::BOX;
    engine::Image* skullImage = nullptr;
    engine::Image* secondArrow = nullptr;
    engine::Image* thirdArrow = nullptr;
    engine::Color greenColor = engine::Color::green();

    // Found when the widget wakes.
    engine::Image* indicatorImage = nullptr;
    engine::Text* distanceText = nullptr;
    StatsCanvas* stats = nullptr;
    engine::Text* healthText = nullptr;
    engine::Text* damageText = nullptr;
    Player* player = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    /// The marker it shows now, set by the indicator side; only compared, never followed.
    const Target* owner = nullptr;

    /// In use: its own object is active. Judged by the widget's own flag, so that widgets under
    /// a hidden holder (a result panel is up) still count as taken.
    bool Active() const;
    IndicatorType Type() const { return indicatorType; }
    void Activate(bool active);
    void SetImageColor(const engine::Color& color);
    /// Arrows: the distance in whole metres (empty for a negative value, which a marker without
    /// distance text gives), the chevrons and the strength colour. Boxes: the raft's health,
    /// damage and name ("Boss" for the boss).
    void SetDistanceText(float value, const Target& target);
    /// World rotation of the distance text, on arrows that have one.
    void SetTextRotation(const glm::quat& rotation);
    /// World rotation of the skull, if there is one.
    void SetSkullRotation(const glm::quat& rotation);
    void TurnOnSkull();
    void TurnOffSkull();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SetArrowTexts(float value, const Target& target);
    void SetBoxTexts(const Target& target);
};
