/*
 * Writes balances, counters and the boss bar to the level's widgets and switches its panels on and
 * off. Gem and coin amounts live in the shared SaveState, not here: a change is made there first
 * and then copied to the text lists by a Refresh call. SetStagePanels has to run before a stage
 * result opens, because the open methods use the pair it picked. The result and unlock panels are
 * activated first and filled afterwards. Balance changes stay in memory here, as no method calls
 * Save.
 */
#include "meta/UIController.h"

#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "meta/StageClear.h"
#include "meta/StageFail.h"
#include "meta/UnlockPanel.h"
#include "progress/SaveManager.h"

namespace {
// Looked up on each call, so both instance and state must be set by then.
SaveState& Record() {
    return *SaveManager::instance->state;
}
}  // namespace

void UIController::RefreshGemsUI() {
    const std::string gems = std::to_string(Record().numberOfGems);
    for (engine::Text* t : gemsTexts) t->SetText(gems);
}

void UIController::RefreshCoinsUI() {
    const std::string coins = std::to_string(Record().numberOfCoins);
    for (engine::Text* t : coinsTexts) t->SetText(coins);
}

void UIController::IncreaseNumberOfGems(int amount) {
    Record().numberOfGems += amount;
    RefreshGemsUI();
}

void UIController::IncreaseNumberOfCoins(int amount) {
    Record().numberOfCoins += amount;
    RefreshCoinsUI();
}

void UIController::SetLevelUI(int level) {
    levelText->SetText("LEVEL " + std::to_string(level));
}

void UIController::SetStagePanels(int numberOfStages) {
    // Four stages, for example, also get the five-stage pair. Both pointers change together so
    // that a win and a loss use the same stage layout.
    if (numberOfStages == 3) {
        stageClearPanel = stageClear3;
        stageFailPanel = stageFail3;
    } else {
        stageClearPanel = stageClear5;
        stageFailPanel = stageFail5;
    }
}

void UIController::RefreshStage(int currentStage, int numberOfStages) {
    stageNumber->SetText(std::to_string(currentStage + 1) + "/" + std::to_string(numberOfStages));
}

void UIController::RefreshBossBar(int numberOfEnemies, int numberOfDestroyedEnemies) {
    // The casts keep the fraction: 3 destroyed of 4 fills 0.75, where int division would give 0.
    bossFillBar->SetFillAmount(static_cast<float>(numberOfDestroyedEnemies) /
                               static_cast<float>(numberOfEnemies));
}

void UIController::ResetBossBar() {
    bossFillBar->SetFillAmount(0.0f);
}

void UIController::ShowBossAppearsText() {
    // The trigger name has to match one in the banner's animator. A banner without an animator is
    // only logged, and the level goes on.
    if (auto* animator = bossAppears->GetComponent<engine::Animator>())
        animator->SetTrigger("GoToAppear");
    else
        services().log().Write("UIController: the boss banner \"" + bossAppears->name() +
                               "\" has no Animator; add one with a \"GoToAppear\" trigger");
}

void UIController::OpenStageClearPanel(int currentStage, int numberOfStages, int level) {
    stageClearPanel->gameObject().SetActive(true);
    // The upper bound is exclusive, so 151 is never drawn.
    const int score = services().random().Range(100, 151);
    stageClearPanel->Setup(currentStage, score, numberOfStages, level);
    levelPanel->SetActive(false);
}

void UIController::OpenStageFailPanel(int currentStage, int numberOfStages, int level) {
    stageFailPanel->gameObject().SetActive(true);
    stageFailPanel->Setup(currentStage, numberOfStages, level);
    levelPanel->SetActive(false);
}

void UIController::CloseStageFailPanel() {
    // All three are tried because stageFailPanel may still be null or may have been switched since
    // the panel opened; nulls are skipped.
    for (StageFail* panel : {stageFailPanel, stageFail3, stageFail5})
        if (panel) panel->gameObject().SetActive(false);
    if (levelPanel) levelPanel->SetActive(true);
    // Both joystick objects come on here although OpenStageFailPanel does not switch them off
    // itself.
    if (joystickCanvas) joystickCanvas->SetActive(true);
    if (joystick) joystick->SetActive(true);
}

void UIController::OpenNewObjectPanel(int level) {
    unlockPanel->gameObject().SetActive(true);
    // The announcements are indexed from 0: level 1 shows entry 0 and level 7 entry 6.
    unlockPanel->UnlockObject(level - 1);
    joystick->SetActive(false);
    HidePlay();
}

// Unlike OpenNewObjectPanel, this leaves the level panel and the enemy markers as they are.
void UIController::OpenNewWeaponPanel() {
    unlockPanel->gameObject().SetActive(true);
    unlockPanel->UnlockWeapon();
    joystick->SetActive(false);
}

void UIController::OpenEndLevelChest() {
    joystick->SetActive(false);
    joystickCanvas->SetActive(false);
    endLevelChestPanel->SetActive(true);
    HidePlay();
}

void UIController::HidePlay() {
    // The level is over: no stage panel or enemy markers behind what the win shows.
    if (levelPanel) levelPanel->SetActive(false);
    if (enemyArrowHolder) enemyArrowHolder->SetActive(false);
}

void UIController::OpenStandardChest() {
    standardChestPanel->SetActive(true);
    RefreshGemsUI();
}

void UIController::OpenRareChest(int price) {
    rareChestPanel->SetActive(true);
    // Affordability is a precondition: the price is subtracted without a comparison with the
    // balance.
    Record().numberOfGems -= price;
    RefreshGemsUI();
}

void UIController::OpenMythicalChest(int price) {
    mythicalChestPanel->SetActive(true);
    Record().numberOfGems -= price;
    RefreshGemsUI();
}

void UIController::DisableContinueButton() {
    continueButton->SetInteractable(false);
}

void UIController::DisableSpecialOfferButton() {
    specialDiscountButton->SetInteractable(false);
}

void UIController::RefreshSpecialOfferButton() {
    SaveState& record = Record();
    const engine::DateTime now = services().clock().Now();
    // The window is 24 * 60 = 1440 minutes, compared in ticks. With >= an age of exactly 1440
    // minutes already counts as run out.
    const bool runOut =
        now.TicksSince(record.firstEnteredgame) >= kOfferWindowMinutes * engine::DateTime::kTicksPerMinute;
    if (record.didBuyDiscount || runOut) record.firstEnteredgame = now;
    starterOffer->SetActive(true);
}

void UIController::BuyDiscount() {
    // Switched off before the gems are granted, so the button takes no second press for the same
    // offer.
    DisableSpecialOfferButton();
    // Also refreshes the gem texts, so no RefreshGemsUI call follows.
    IncreaseNumberOfGems(250);
    std::string grant = "+";
    grant += std::to_string(250);
    starterNumberOfGemsText->SetText(std::move(grant));
    gemsPanel->SetActive(true);
    starterOffer->SetActive(false);
}

void UIController::PlayChestAudio() {
    chestAudio->Play();
}

void UIController::PlayButtonAudio() {
    buttonAudio->Play();
}

const engine::OperationTable& UIController::Operations() const {
    // The table is built on the first call and shared by all instances. Its strings are separate
    // from the method names, so renaming a method does not change the string listed for it.
    static const engine::OperationTable table{
        engine::Op<&UIController::RefreshGemsUI>("RefreshGemsUI"),
        engine::Op<&UIController::RefreshCoinsUI>("RefreshCoinsUI"),
        engine::Op<&UIController::ResetBossBar>("ResetBossBar"),
        engine::Op<&UIController::ShowBossAppearsText>("ShowBossAppearsText"),
        engine::Op<&UIController::OpenNewWeaponPanel>("OpenNewWeaponPanel"),
        engine::Op<&UIController::OpenEndLevelChest>("OpenEndLevelChest"),
        engine::Op<&UIController::OpenStandardChest>("OpenStandardChest"),
        engine::Op<&UIController::DisableContinueButton>("DisableContinueButton"),
        engine::Op<&UIController::DisableSpecialOfferButton>("DisableSpecialOfferButton"),
        engine::Op<&UIController::RefreshSpecialOfferButton>("RefreshSpecialOfferButton"),
        engine::Op<&UIController::BuyDiscount>("BuyDiscount"),
        engine::Op<&UIController::PlayChestAudio>("PlayChestAudio"),
        engine::Op<&UIController::PlayButtonAudio>("PlayButtonAudio"),
    };
    return table;
}

void UIController::OnCloned(const engine::CloneMap& map) {
    // The chosen pair is remapped along with the four panels it was picked from, so a choice made
    // before cloning carries over. A new widget pointer needs its own line here too.
    stageClearPanel = map.Remap(stageClearPanel);
    stageFailPanel = map.Remap(stageFailPanel);
    stageClear3 = map.Remap(stageClear3);
    stageFail3 = map.Remap(stageFail3);
    stageClear5 = map.Remap(stageClear5);
    stageFail5 = map.Remap(stageFail5);
    levelPanel = map.Remap(levelPanel);
    enemyArrowHolder = map.Remap(enemyArrowHolder);
    bossFillBar = map.Remap(bossFillBar);
    stageNumber = map.Remap(stageNumber);
    levelText = map.Remap(levelText);
    bossAppears = map.Remap(bossAppears);
    buttonAudio = map.Remap(buttonAudio);
    chestAudio = map.Remap(chestAudio);
    map.RemapAll(gemsTexts);
    map.RemapAll(coinsTexts);
    unlockPanel = map.Remap(unlockPanel);
    joystick = map.Remap(joystick);
    joystickCanvas = map.Remap(joystickCanvas);
    endLevelChestPanel = map.Remap(endLevelChestPanel);
    standardChestPanel = map.Remap(standardChestPanel);
    rareChestPanel = map.Remap(rareChestPanel);
    mythicalChestPanel = map.Remap(mythicalChestPanel);
    continueButton = map.Remap(continueButton);
    specialDiscountButton = map.Remap(specialDiscountButton);
    starterOffer = map.Remap(starterOffer);
    starterNumberOfGemsText = map.Remap(starterNumberOfGemsText);
    gemsPanel = map.Remap(gemsPanel);
}
