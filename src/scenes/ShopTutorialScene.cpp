/*
 * Builds the scene that walks the player through opening a chest and buying a first upgrade. It
 * reads its data first, then makes the shared screen and the chest and card screens, and looks up
 * their buttons by path to hand them to ShopTutorial. Button presses reach the tutorial and the
 * scene manager through listeners named by strings. The finish panel, skip bar and hint follow,
 * and the loading screen comes last because it must cover them all.
 */
#include "scenes/ShopTutorialScene.h"

#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/ChestController.h"
#include "meta/StatsCanvas.h"
#include "meta/UIController.h"
#include "meta/UpgradeKinds.h"
#include "progress/LevelSceneManager.h"
#include "scenes/ChestData.h"
#include "scenes/MetaScreens.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneScreen.h"
#include "scenes/StartupScene.h"
#include "scenes/TuningData.h"
#include "tutorial/ShopTutorial.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialScreen.h"

namespace scenes {
namespace {

constexpr engine::Color kWhite = engine::Color::white();
constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kGo{0.45f, 0.85f, 0.4f, 1.0f};

// Null when nothing is found at the path or the object has no Button, so callers test the result
// before adding a listener.
engine::Button* ButtonAt(engine::Scene& scene, const std::string& path) {
    engine::GameObject* o = scene.Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void ShopTutorialScene::Build(engine::Scene& scene, const std::string& dataDir) {
    std::string error;
    std::optional<TuningData> tuning = TuningData::Read(dataDir + "/" + TuningData::kFile, error);
    std::optional<ChestData> chests;
    // The chests are read only after the tuning has succeeded, so `error` still describes the
    // tuning when that was the file that failed.
    if (tuning) chests = ChestData::Read(dataDir + "/" + ChestData::kFile, error);
    // This check comes before anything is created, so a failed read leaves no half-built scene,
    // just the log entry.
    if (!tuning || !chests) {
        scene.runtime().services().log().Write(std::string(kName) +
                                               ": the scene data does not read, so the scene stays empty: " + error);
        return;
    }
    StartupScene::EnsureSaveManager(scene);
    SceneKit kit(scene);

    // The sea under the screens, seen from above.
    engine::GameObject& water = kit.Make("Bay");
    kit.Shape(water, "Sea", "Plane", {0.0f, -0.05f, 0.0f}, {6.0f, 1.0f, 6.0f}, kit.sea);
    // No rafts are marked in this scene, so the indicator pools are given a size of 0.
    SceneScreen screen = SceneScreen::Build(kit, tuning->camera.blend, 0);
    screen.camera->transform().SetPosition({12.0f, 20.0f, 0.0f});
    screen.camera->transform().LookAt(glm::vec3(0.0f));
    // Nothing to steer and no raft to label here.
    screen.joystickCanvas->SetActive(false);
    // These parts are switched off rather than left out, because the shared Build always makes
    // them and AddLoadingScreen still hands the stick's object to the manager.
    screen.stats->gameObject().SetActive(false);
    engine::GameObject& canvas = screen.canvas->gameObject();

    engine::GameObject& uiObject = kit.Make("UI Controller");
    auto& ui = uiObject.AddComponent<UIController>();
    MetaScreens meta = MetaScreens::Build(kit, canvas, ui, *chests);
    meta.mainMenu->SetActive(false);
    // The chest the scene grants, open from the start.
    ChestController& chest = *meta.chests[ChestData::Standard];
    chest.gameObject().SetActive(true);

    engine::GameObject& tutorialObject = kit.Make("Tutorial Controller");
    auto& tutorial = tutorialObject.AddComponent<TutorialController>();
    auto& shop = tutorialObject.AddComponent<ShopTutorial>();
    shop.tController = &tutorial;
    shop.cardScreen = meta.cardScreen;
    // The lookups below need the screens from MetaScreens::Build to exist already, and each path
    // must match the object names there exactly. A renamed object gives a null button, not a build
    // error.
    const std::string chestPath = std::string("Canvas/") + ChestData::kNames[ChestData::Standard];
    shop.openButton = ButtonAt(scene, chestPath + "/Holder/Open Button");
    shop.nextButton = ButtonAt(scene, chestPath + "/Holder/Card Holder/Next Button");
    shop.summaryCloseButton = ButtonAt(scene, chestPath + "/Summary Panel/Close Button");
    // Kinds count from 0 but the object names count from 1: k = 0 takes "Card 1" and "Upgrade
    // Panel 1". Each upgrade button that is found reports to the same "Upgraded" operation,
    // whichever kind it belongs to.
    for (int k = 0; k < UpgradeKinds::kCount; ++k) {
        const std::string n = std::to_string(k + 1);
        shop.kindCards[static_cast<std::size_t>(k)] = ButtonAt(scene, "Canvas/Card Screen/Card " + n);
        engine::Button* upgrade = ButtonAt(scene, "Canvas/Upgrade Panel " + n + "/Upgrade Button");
        shop.upgradeButtons[static_cast<std::size_t>(k)] = upgrade;
        if (upgrade) upgrade->AddOperationListener(shop, "Upgraded");
    }
    // The card screen stays until its card is upgraded: leaving it would leave nothing to press
    // but the skip.
    if (engine::GameObject* back = scene.Find("Canvas/Card Screen/Back Button")) back->SetActive(false);
    // The first two steps: opening the chest, then closing its summary, which leads on to the
    // cards.
    if (shop.openButton) shop.openButton->AddOperationListener(shop, "OpenChest");
    if (shop.summaryCloseButton) shop.summaryCloseButton->AddOperationListener(shop, "ShowCards");

    // The way out, and the skip control along the top.
    engine::GameObject& finish = SceneScreen::Panel(kit, canvas, "Finish Panel", false);
    kit.Text(finish, "Message Text", {0.5f, 0.5f}, {0.0f, 220.0f}, {920.0f, 300.0f},
             "Your first upgrade is done! Sail on and win more chests.", 60, kGold);
    // The panel was made inactive and is handed to the tutorial, which needs both it and its
    // button for the closing step.
    shop.finishPanel = &finish;
    shop.finishButton = &kit.Button(finish, "Continue Button", {0.5f, 0.5f}, {0.0f, -120.0f}, {460.0f, 150.0f},
                                    std::string(TutorialScreen::kContinueCaption), kGo);
    // The skip button sits in a holder of its own, so that hiding the holder takes the button away
    // with it.
    engine::GameObject& bar = kit.Fill(canvas, "Tutorial Bar").gameObject();
    engine::Button& skip = kit.Button(bar, "Skip Button", {1.0f, 1.0f}, {-30.0f, -30.0f}, {200.0f, 90.0f},
                                      std::string(TutorialScreen::kSkipCaption), kWhite);

    // The hint box and its line, over every screen; the line sits between the chest's controls
    // and the card screen's back control.
    engine::RectTransform& hint =
        kit.Element(canvas, "Shop Hint", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}, false);
    kit.Picture(hint.gameObject(), "Frame", kGold);
    shop.hint = &hint;
    engine::GameObject& line =
        kit.Element(canvas, "Shop Line", {0.5f, 0.5f}, {0.0f, -665.0f}, {980.0f, 64.0f}, false).gameObject();
    shop.line = &line;
    kit.Picture(line, "Panel", {0.04f, 0.1f, 0.16f, 0.85f});
    shop.message = &kit.Text(line, "Line Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 60.0f}, "", 34, kWhite);

    // There is no GameController in this scene, hence the null. The finish panel and the skip bar
    // are the controls to hide, so neither Continue nor Skip can be pressed again once the curtain
    // is up.
    LevelSceneManager& manager = SceneScreen::AddLoadingScreen(kit, screen, nullptr, {&finish, &bar});
    // These listeners are added last because the manager they call has only just been made.
    // Continue simply moves on to the next scene, while Skip also tells the tutorial that it was
    // skipped.
    shop.finishButton->AddOperationListener(manager, "ShowLoadingScreenNext");
    skip.AddOperationListener(tutorial, "SkipTutorial");
    skip.AddOperationListener(manager, "ShowLoadingScreenNext");
}

}  // namespace scenes
