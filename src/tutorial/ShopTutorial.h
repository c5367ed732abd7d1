#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "meta/UpgradeKinds.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class TutorialController;

/// Leads the shop tutorial: the chest the scene grants is opened ("opened_chest"), its cards are
/// revealed, and the card it filled is upgraded ("upgrade_card"), with a hint box over the control
/// to press next and a line saying why. Every player can finish it: when the chest closes, the
/// scene tops the filled kind's cards and the coins up to what its next upgrade costs. Once a
/// kind is upgraded, the finish panel leads out of the scene.
///
/// What the scene provides: the chest screen with its open, next and summary close controls (the
/// open control calls "OpenChest", the close control "ShowCards"), the card screen with each
/// kind's small card and upgrade button (each upgrade button calls "Upgraded" after the upgrade),
/// the finish panel with its control, the hint box and the message line over everything, and the
/// scene's `TutorialController`, which sends the two events.
class ShopTutorial final : public engine::Behaviour<ShopTutorial> {
public:
    TutorialController* tController = nullptr;
    engine::GameObject* cardScreen = nullptr;
    engine::GameObject* finishPanel = nullptr;
    engine::Button* openButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* summaryCloseButton = nullptr;
    engine::Button* finishButton = nullptr;
    /// Per kind, in kind order: its small card on the card screen and its panel's upgrade button.
    std::array<engine::Button*, UpgradeKinds::kCount> kindCards{};
    std::array<engine::Button*, UpgradeKinds::kCount> upgradeButtons{};
    engine::RectTransform* hint = nullptr;
    /// The line's panel and its text.
    engine::GameObject* line = nullptr;
    engine::Text* message = nullptr;

    /// The lines shown with the hint, in the order of the steps.
    static constexpr const char* kOpenLine = "A chest for you! Tap OPEN to see what is inside.";
    static constexpr const char* kNextLine = "Chests hold cards for the pieces you have found. Tap NEXT.";
    static constexpr const char* kCloseLine = "All this is yours now. Tap CLOSE.";
    static constexpr const char* kFinishLine = "Upgraded! Every level you win brings another chest.";

    /// The levels of the seven kinds, to see an upgrade happen.
    void Start() override;
    /// Puts the hint over the control to press next.
    void LateUpdate() override;

    /// The open control: the first opening reports the step.
    void OpenChest();
    /// The summary's close control: tops up the filled kind's next upgrade and opens the card screen.
    void ShowCards();
    /// An upgrade button, after its upgrade: the first upgrade reports the step and shows the way out.
    void Upgraded();

    /// The kind the player is led to upgrade, or `UpgradeKinds::kCount` before the chest closed or
    /// when no kind has an upgrade left.
    UpgradeKinds::Kind kind() const { return kind_; }

    /// "OpenChest", "ShowCards", "Upgraded".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    int LevelSum() const;
    void Point(engine::Button* target, const std::string& text);

    UpgradeKinds::Kind kind_ = UpgradeKinds::kCount;
    std::array<int, UpgradeKinds::kCount> cardsAtStart_{};
    int levelsAtStart_ = 0;
    bool opened_ = false;
    bool upgraded_ = false;
    std::string cardLine_;
    std::string upgradeLine_;
    const engine::Button* pointedAt_ = nullptr;
};
