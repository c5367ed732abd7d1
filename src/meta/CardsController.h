#pragma once
#include <vector>

#include "engine/Component.h"
#include "meta/UpgradeKinds.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIController;
class UpgradeCard;

/// The card screen: one small card per unlocked kind, each opening that kind's upgrade panel,
/// the count of kinds found and the coin balance. Everything it shows and changes lives in the
/// saved record; an upgrade spends the kind's cards and coins and raises its level by one.
class CardsController final : public engine::Behaviour<CardsController> {
public:
    // Set in the scene.
    /// The seven small cards in kind order, each carrying an `UpgradeCard`.
    std::vector<engine::GameObject*> cards;
    UpgradeCard* fanUpgradeCard = nullptr;
    UpgradeCard* magnetUpgradeCard = nullptr;
    UpgradeCard* towerUpgradeCard = nullptr;
    UpgradeCard* tentUpgradeCard = nullptr;
    UpgradeCard* greenUpgradeCard = nullptr;
    UpgradeCard* blueUpgradeCard = nullptr;
    UpgradeCard* redUpgradeCard = nullptr;
    engine::Text* coinstext = nullptr;
    engine::Text* foundText = nullptr;
    UIController* uiController = nullptr;

    /// Shows the unlocked kinds' cards (each filled in on the next frame) and hides the rest.
    void OnEnable() override;

    /// 0 "Green", 1 "Fan", 2 "Magnet", 3 "Blue", 4 "Tower", 5 "Tent", anything else "Red".
    static std::string_view GetCorrespondingType(int index) { return UpgradeKinds::TypeName(index); }

    // One family per kind, in kind order.
    void ActivateGreenCard() { ActivateCard(UpgradeKinds::Green); }
    void ActivateFanCard() { ActivateCard(UpgradeKinds::Fan); }
    void ActivateMagnetCard() { ActivateCard(UpgradeKinds::Magnet); }
    void ActivateBlueCard() { ActivateCard(UpgradeKinds::Blue); }
    void ActivateTowerCard() { ActivateCard(UpgradeKinds::Tower); }
    void ActivateTentCard() { ActivateCard(UpgradeKinds::Tent); }
    void ActivateRedCard() { ActivateCard(UpgradeKinds::Red); }
    void ActivateGreenUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Green); }
    void ActivateFanUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Fan); }
    void ActivateMagnetUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Magnet); }
    void ActivateBlueUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Blue); }
    void ActivateTowerUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Tower); }
    void ActivateTentUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Tent); }
    void ActivateRedUpgradePanel() { ActivateUpgradePanel(UpgradeKinds::Red); }
    void UpgradeGreenCard() { Upgrade(UpgradeKinds::Green); }
    void UpgradeFanCard() { Upgrade(UpgradeKinds::Fan); }
    void UpgradeMagnetCard() { Upgrade(UpgradeKinds::Magnet); }
    void UpgradeBlueCard() { Upgrade(UpgradeKinds::Blue); }
    void UpgradeTowerCard() { Upgrade(UpgradeKinds::Tower); }
    void UpgradeTentCard() { Upgrade(UpgradeKinds::Tent); }
    void UpgradeRedCard() { Upgrade(UpgradeKinds::Red); }

    /// Refreshes the kind's small card.
    void ActivateCard(UpgradeKinds::Kind kind);
    /// Refreshes the kind's upgrade panel and opens it.
    void ActivateUpgradePanel(UpgradeKinds::Kind kind);
    /// One upgrade step: coins, then cards, then the level; both views refreshed, the panel kept
    /// open, the UI's coin texts refreshed. A kind at its highest level is left as it is.
    void Upgrade(UpgradeKinds::Kind kind);
    /// The kind's upgrade panel.
    UpgradeCard* PanelOf(UpgradeKinds::Kind kind) const;

    void RefreshCoins();
    /// "n/7": the unlocked kinds.
    void RefreshFound();

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};
