#pragma once
#include <string>
#include <string_view>

#include "engine/AdvertService.h"
#include "engine/Component.h"

class GameController;
class UIController;

/// The one component that talks to the rewarded-advert service: it starts the service, shows the
/// continue or the free-chest advert when a button asks, and grants the reward when the service
/// reports the advert watched to the end, with one reward event each.
///
/// Rewards by placement: a finished continue advert revives the player's raft; a skipped one
/// disables the continue button of this death; a finished chest advert opens the standard chest.
class MonetizationManager final : public engine::Behaviour<MonetizationManager>,
                                  public engine::AdvertListener {
public:
    /// The live manager; set when it wakes, cleared when that manager goes with its scene.
    static MonetizationManager* instance;

    static constexpr std::string_view kContinuePlacement = "Rewarded_Continue_Android";
    static constexpr std::string_view kChestPlacement = "Rewarded_Chest_Android";
    /// The attribution token of reward events.
    static constexpr std::string_view kRewardEventToken = "j9bc2h";
    /// The game's identifier with the advert service: the setting `adverts.gameId`, by default
    /// the game's own.
    static constexpr std::string_view kGameIdSetting = "adverts.gameId";
    static constexpr std::string_view kDefaultGameId = "7263940";

    // Set in the scene.
    GameController* gameController = nullptr;
    UIController* uiController = nullptr;
    std::string continuePlacementID{kContinuePlacement};
    std::string chestPlacementID{kChestPlacement};

    MonetizationManager() = default;
    /// A copy registers itself when it wakes; it does not share the original's registration.
    MonetizationManager(const MonetizationManager& other);
    ~MonetizationManager() override;

    /// Registers with the advert service, starts it with the game's identifier (test mode off)
    /// and becomes `instance`.
    void Awake() override;

    /// The continue button of the stage-fail panel.
    void ShowRewardedVideoContinue();
    /// The free-chest button.
    void ShowRewardedVideoChest();
    /// A control of the scene that grants nothing.
    void ShowRewardForCoins() {}

    // The service's callbacks; only a finished advert does something.
    void OnAdvertReady(std::string_view) override {}
    void OnAdvertError(std::string_view) override {}
    void OnAdvertStarted(std::string_view) override {}
    void OnAdvertFinished(std::string_view placement, engine::AdvertResult result) override;

    void SendEventContinue();
    void SendEventChest();

    /// "ShowRewardedVideoContinue", "ShowRewardedVideoChest", "ShowRewardForCoins".
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SendRewardEvent(std::string_view placement);

    engine::AdvertService::Registration registration_;
};
