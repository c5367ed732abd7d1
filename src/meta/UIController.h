#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class StageClear;
class StageFail;
class UnlockPanel;

/// The level scene's in-play UI: gem and coin balances, level and stage counters, the boss bar,
/// the result, unlock and chest panels and the special-offer button. Everything that changes
/// what the player sees during a level goes through here.
class UIController final : public engine::Behaviour<UIController> {
public:
    // The result panels in use, chosen at level start from the three- or five-stage ones.
    StageClear* stageClearPanel = nullptr;
    StageFail* stageFailPanel = nullptr;
    StageClear* stageClear3 = nullptr;
    StageFail* stageFail3 = nullptr;
    StageClear* stageClear5 = nullptr;
    StageFail* stageFail5 = nullptr;
    /// The in-play panel, hidden while a result panel shows.
    engine::GameObject* levelPanel = nullptr;
    engine::Image* bossFillBar = nullptr;
    engine::Text* stageNumber = nullptr;
    engine::Text* levelText = nullptr;
    /// The banner that announces the boss; carries an animator.
    engine::GameObject* bossAppears = nullptr;
    engine::AudioSource* buttonAudio = nullptr;
    engine::AudioSource* chestAudio = nullptr;
    std::vector<engine::Text*> gemsTexts;
    std::vector<engine::Text*> coinsTexts;
    UnlockPanel* unlockPanel = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* joystickCanvas = nullptr;
    /// The off-screen markers of the enemy rafts, hidden once the level is over.
    engine::GameObject* enemyArrowHolder = nullptr;
    engine::GameObject* endLevelChestPanel = nullptr;
    engine::GameObject* standardChestPanel = nullptr;
    engine::GameObject* rareChestPanel = nullptr;
    engine::GameObject* mythicalChestPanel = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* specialDiscountButton = nullptr;
    engine::GameObject* starterOffer = nullptr;
    engine::Text* starterNumberOfGemsText = nullptr;
    engine::GameObject* gemsPanel = nullptr;

    // Balances.
    void RefreshGemsUI();
    void RefreshCoinsUI();
    void IncreaseNumberOfGems(int amount);
    void IncreaseNumberOfCoins(int amount);

    // Counters and the boss bar.
    /// `level` is 1-based.
    void SetLevelUI(int level);
    /// Three stages take the three-stage result panels, any other count the five-stage ones.
    void SetStagePanels(int numberOfStages);
    /// Shows the 1-based stage number over the stage count, as "2/5".
    void RefreshStage(int currentStage, int numberOfStages);
    void RefreshBossBar(int numberOfEnemies, int numberOfDestroyedEnemies);
    void ResetBossBar();
    void ShowBossAppearsText();

    // Panels.
    /// The cleared stage's panel with a score of 100 to 150.
    void OpenStageClearPanel(int currentStage, int numberOfStages, int level);
    void OpenStageFailPanel(int currentStage, int numberOfStages, int level);
    /// Undoes OpenStageFailPanel once the raft is back on the water (a watched continue advert):
    /// the fail panels close, the level panel and the stick come back.
    void CloseStageFailPanel();
    /// Announces the kind unlocked by a win; `level` is the new count of unlocked kinds (1 to 7).
    void OpenNewObjectPanel(int level);
    void OpenNewWeaponPanel();
    void OpenEndLevelChest();
    void OpenStandardChest();
    /// Opens the rare chest and takes its price in gems.
    void OpenRareChest(int price);
    /// Opens the mythical chest and takes its price in gems.
    void OpenMythicalChest(int price);

    // Buttons and offers.
    void DisableContinueButton();
    void DisableSpecialOfferButton();
    /// Restarts the special-offer window when the discount was bought or the window has run out,
    /// then shows the starter offer.
    void RefreshSpecialOfferButton();
    /// Grants the discount's 250 gems and hides the offer.
    void BuyDiscount();
    void PlayChestAudio();
    void PlayButtonAudio();

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

    /// How long the special-offer window lasts, in minutes.
    static constexpr int kOfferWindowMinutes = 24 * 60;

private:
    /// Hides the level panel and the enemy markers once a won level shows its unlock or chest.
    void HidePlay();
};
