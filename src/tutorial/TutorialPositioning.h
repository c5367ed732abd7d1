#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Joystick;
class RectTransform;
}  // namespace engine

class EnemyMovement;

/// Places a hint of a tutorial screen and reveals it once it is in place. Three modes:
/// - arrow (`isArrow`): the hint follows the enemy's off-screen arrow and is revealed (its
///   children shown, its image in `appearColor`) as soon as the arrow has moved from where it was
///   when the hint was enabled, that is once the indicator has placed it;
/// - box (`isBox`, not `isArrow`): the same with the box the indicator draws around an enemy on
///   screen, watched only while the box is shown; half a second after it moved the hint is
///   revealed around the enemy, the enemy is halted and the joystick is taken away;
/// - world (neither): once at enable, `uiElement` is put over `worldObject` as the main camera
///   sees it.
/// The watch runs every 0.01 s of game time, so it holds while the game is paused.
///
/// What the scene provides: the hint's object has a `RectTransform` and an `Image`, and its
/// children start hidden. `arrowHolder` is the enemy's off-screen indicator: child 0 the box,
/// child 1 the arrow, each with a `RectTransform`; the hint's parent element is laid out like the
/// holder, since the hint copies their anchored positions. For world mode, `uiElement` is a
/// child of the canvas `canvasRect`, anchored at its centre. `enemyMovement` is the enemy to
/// halt and `joystick` the on-screen joystick (box mode).
///
/// A hint closed with its screen before its box is placed does nothing more: the reveal still
/// waiting is withdrawn, so the joystick never goes away after the screen has given it back.
class TutorialPositioning final : public engine::Behaviour<TutorialPositioning> {
public:
    // Scene values.
    bool isArrow = false;
    bool isBox = false;
    engine::GameObject* arrowHolder = nullptr;
    engine::GameObject* worldObject = nullptr;
    engine::RectTransform* uiElement = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::Color appearColor = engine::Color::white();
    EnemyMovement* enemyMovement = nullptr;
    engine::Joystick* joystick = nullptr;

    // Found or set at enable.
    engine::RectTransform* arrow = nullptr;
    engine::RectTransform* box = nullptr;
    /// The hint's anchored position at enable.
    glm::vec2 previousPos{0.0f};
    /// The hint's children, in child order.
    std::vector<engine::GameObject*> children;

    /// Room for the hint's children, so that an enable allocates nothing.
    void Awake() override;
    void OnEnable() override;
    /// Withdraws the watch and a reveal still waiting.
    void OnDisable() override;

    /// The watch routine: every 0.01 s until the indicator has moved.
    engine::Routine CheckPosition();
    /// Reveals the hint around the enemy's box, halts the enemy and takes the joystick away.
    void PositionBox();

    /// Positions closer than this (squared distance) count as the same.
    static constexpr float kSamePositionSquared = 1e-10f;
    static constexpr float kWatchSeconds = 0.01f;
    static constexpr float kBoxRevealDelay = 0.5f;

    /// "CheckPosition" (routine), "PositionBox".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    /// The indicator child `index` of `arrowHolder`, or null with a log line.
    engine::RectTransform* Indicator(int index);
    void Follow(const engine::RectTransform& indicator);
    bool HasMoved() const;
    void Reveal();
    void PlaceOverWorldObject();
};
