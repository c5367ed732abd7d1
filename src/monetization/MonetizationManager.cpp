#include "monetization/MonetizationManager.h"

#include "engine/AttributionEvent.h"
#include "engine/CloneMap.h"
#include "engine/Services.h"
#include "meta/UIController.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"

MonetizationManager* MonetizationManager::instance = nullptr;

MonetizationManager::MonetizationManager(const MonetizationManager& other)
    : engine::Behaviour<MonetizationManager>(other),
      gameController(other.gameController),
      uiController(other.uiController),
      continuePlacementID(other.continuePlacementID),
      chestPlacementID(other.chestPlacementID) {}

MonetizationManager::~MonetizationManager() {
    // The scene that held the manager is gone; nobody may reach it through `instance` any more.
    if (instance == this) instance = nullptr;
}

void MonetizationManager::Awake() {
    engine::AdvertService& adverts = services().adverts();
    registration_ = adverts.AddListener(*this);
    // The service lives as long as the program: the first playable scene starts it.
    if (!adverts.initialized())
        adverts.Initialize(services().settings().GetString(kGameIdSetting, kDefaultGameId), false);
    instance = this;
}

void MonetizationManager::ShowRewardedVideoContinue() {
    services().adverts().Show(continuePlacementID);
}

void MonetizationManager::ShowRewardedVideoChest() {
    services().adverts().Show(chestPlacementID);
}

void MonetizationManager::OnAdvertFinished(std::string_view placement, engine::AdvertResult result) {
    // The literal placements decide, not the fields: a scene that renames a placement shows
    // another advert, which rewards nothing.
    if (placement == kContinuePlacement) {
        if (result == engine::AdvertResult::Skipped) {
            if (uiController) uiController->DisableContinueButton();
        } else if (result == engine::AdvertResult::Finished) {
            if (gameController) gameController->RevivePlayer();
            // Back on the water: the fail panel would otherwise keep the stick away, leaving
            // only the restart.
            if (uiController) uiController->CloseStageFailPanel();
            SendEventContinue();
        }
        return;
    }
    if (result == engine::AdvertResult::Finished && placement == kChestPlacement) {
        if (uiController) uiController->OpenStandardChest();
        SendEventChest();
    }
}

void MonetizationManager::SendEventContinue() {
    SendRewardEvent(kContinuePlacement);
}

void MonetizationManager::SendEventChest() {
    SendRewardEvent(kChestPlacement);
}

void MonetizationManager::SendRewardEvent(std::string_view placement) {
    const int minutes = SaveManager::instance && SaveManager::instance->state
                            ? SaveManager::instance->state->minutesSpent
                            : 0;
    engine::AttributionEvent event(kRewardEventToken);
    event.AddCallbackParameter("placement", placement);
    event.AddCallbackParameter("time", std::to_string(minutes));
    services().attribution().TrackEvent(event);
}

const engine::OperationTable& MonetizationManager::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&MonetizationManager::ShowRewardedVideoContinue>("ShowRewardedVideoContinue"),
        engine::Op<&MonetizationManager::ShowRewardedVideoChest>("ShowRewardedVideoChest"),
        engine::Op<&MonetizationManager::ShowRewardForCoins>("ShowRewardForCoins"),
    };
    return table;
}

void MonetizationManager::OnCloned(const engine::CloneMap& map) {
    gameController = map.Remap(gameController);
    uiController = map.Remap(uiController);
}
