#pragma once
#include <array>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class GameController;
class StageClear;
class StageFail;
class UIController;

namespace scenes {

class SceneKit;
class ShowWhileAny;
struct ChestData;
struct MetaScreens;
struct SceneScreen;

/// The in-level UI on the scene's canvas, every object that `UIController` and its panels name,
/// and the controls that drive the level. Paths, from "Canvas":
/// - "Level Panel": "Level Text", "Stage Number", "Boss Bar/Boss Fill Bar", "Gems Text",
///   "Coins Text";
/// - the meta screens of `MetaScreens` ("Main Menu" with its "Play Button", which starts the first
///   stage and closes the menu, and its "Offer Button", which opens the starter offer; "Shop",
///   "Card Screen" and the four chest screens);
/// - "Boss Appears": the boss banner, its animator taking "GoToAppear";
/// - "Stage Clear 3", "Stage Clear 5", "Stage Fail 3", "Stage Fail 5": the result panels, with
///   "Clear Controls/Next Button" (`IncreaseStage`) shown over an open clear panel and
///   "Fail Controls/Continue Button" (the continue advert) and "Fail Controls/Restart Button"
///   (the restart through the scene manager) over an open fail panel;
/// - "Unlock Panel" with one announcement per kind ("Unlock 1" to "Unlock 7"), "Weapon Unlock"
///   and "Continue Button" (on to the end-level chest);
/// - the end-level chest's "Continue Button" leaves the won level;
/// - "Starter Offer" with "Close Button", "Gems Panel" with "Gems Granted Text" and "Close Button".
struct LevelUi {
    UIController* controller = nullptr;
    engine::GameObject* levelPanel = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* unlockContinueButton = nullptr;
    engine::Button* chestContinueButton = nullptr;
    engine::Button* offerCloseButton = nullptr;
    std::array<engine::GameObject*, 7> unlockObjects{};
    /// The shared controls of the result panels, and what shows them.
    engine::GameObject* clearControls = nullptr;
    engine::GameObject* failControls = nullptr;
    ShowWhileAny* clearFollow = nullptr;
    ShowWhileAny* failFollow = nullptr;

    static LevelUi Build(SceneKit& kit, SceneScreen& screen, GameController& game, const ChestData& chests,
                         MetaScreens& meta);
};

}  // namespace scenes
