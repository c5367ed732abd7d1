/*
 * Builds the canvas objects of a running level and connects them to the controller that shows and
 * fills them. `Build` puts the `UIController` on the canvas first, then makes each group of panels
 * and stores pointers to them in that controller, in the returned `LevelUi`, or in both. Clicks
 * travel along two kinds of listener: operations called by name on `GameController`, and
 * `UiSwitch` listeners that hide and show panels. The order in which the two are added to one
 * button matters, above all on the Next button. The helpers ahead of `Build` keep the dialogs and
 * the result panels alike.
 */
#include "scenes/LevelUi.h"

#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/CheckPoint.h"
#include "meta/StageClear.h"
#include "meta/StageFail.h"
#include "meta/UIController.h"
#include "meta/UnlockPanel.h"
#include "progress/GameController.h"
#include "progress/LevelSceneManager.h"
#include "scenes/MetaScreens.h"
#include "scenes/PopIn.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneScreen.h"
#include "scenes/ShowWhileAny.h"
#include "scenes/UiSwitch.h"

namespace scenes {
namespace {

constexpr engine::Color kWhite = engine::Color::white();
// Gold marks titles and rewards, `kGo` the progress bar and controls that lead onward, `kStop` the
// boss, refusing and restarting.
constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kGo{0.45f, 0.85f, 0.4f, 1.0f};
constexpr engine::Color kStop{0.95f, 0.45f, 0.35f, 1.0f};

engine::Text& TextAt(SceneKit& kit, engine::GameObject& parent, const char* name, glm::vec2 anchor,
                     glm::vec2 at, glm::vec2 size, const char* text, int fontSize,
                     engine::Color color = kWhite) {
    return kit.Text(parent, name, anchor, at, size, text, fontSize, color);
}

engine::Image& Bar(SceneKit& kit, engine::GameObject& parent, const char* name, glm::vec2 anchor,
                   glm::vec2 at, glm::vec2 size, engine::Color color) {
    return kit.Bar(parent, name, anchor, at, size, color);
}

/// An opaque card behind a dialog's texts, so what lies under the dialog does not show through
/// them; its first child, drawn before the rest.
void Card(SceneKit& kit, engine::GameObject& dialog, glm::vec2 at, glm::vec2 size) {
    kit.Picture(kit.Element(dialog, "Card", {0.5f, 0.5f}, at, size).gameObject(), "Panel",
                {0.06f, 0.13f, 0.21f, 1.0f});
}

// Closes the panel a control sits on, after the control's own operation.
void Closes(engine::Button& button, std::vector<engine::GameObject*> hide,
            std::vector<engine::GameObject*> show = {}) {
    // The switch is one more click listener on the button, so its place among the others is
    // decided by when this is called: Play calls it after adding `StartGame`, Next before adding
    // `IncreaseStage`.
    UiSwitch::OnClick(button, std::move(hide), std::move(show));
}

// One template serves `StageClear` and `StageFail` because both have the fields filled here under
// the same names. The score text, which only the clear panels get, is added in `Build` instead.
// The caller must still store the returned panel in the controller field for its stage count.
template <class Panel>
Panel& ResultPanel(SceneKit& kit, engine::GameObject& canvas, const SceneScreen& screen, const char* name,
                   const char* title, int stages) {
    engine::GameObject& root = SceneScreen::Panel(kit, canvas, name, true);
    Panel& panel = root.AddComponent<Panel>();
    TextAt(kit, root, "Title", {0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 140.0f}, title, 96, kGold)
        .gameObject()
        .AddComponent<PopIn>();
    panel.levelText =
        &TextAt(kit, root, "Level Text", {0.5f, 1.0f}, {0.0f, -480.0f}, {800.0f, 90.0f}, "LEVEL ", 60);
    // One trophy and one checkpoint per stage, in a row, below the clear panel's score.
    const float step = 170.0f, first = -step * static_cast<float>(stages - 1) * 0.5f;
    // The row is centred on the panel: 3 stages give x values of -170, 0 and 170, and 5 stages run
    // from -340 to 340. Entry i of `trophies` and entry i of `checkPoints` both stand for stage i
    // + 1, so the two lists must grow together.
    for (int i = 0; i < stages; ++i) {
        const float x = first + step * static_cast<float>(i);
        engine::GameObject& trophy = kit.Element(root, "Trophy " + std::to_string(i + 1), {0.5f, 0.5f},
                                                 {x, 230.0f}, {110.0f, 110.0f}, false)
                                         .gameObject();
        kit.Picture(trophy, "Star", kGold);
        panel.trophies.push_back(&trophy);
        engine::GameObject& check = kit.Element(root, "CheckPoint " + std::to_string(i + 1), {0.5f, 0.5f},
                                                {x, 120.0f}, {80.0f, 80.0f})
                                        .gameObject();
        // The first picture is the same one as `incomplete` below, so a checkpoint that has not
        // been updated yet already looks like one not reached.
        auto& image = kit.Picture(check, "Circle", kWhite);
        auto& point = check.AddComponent<CheckPoint>();
        point.m_image = &image;
        point.complete = "Check";
        point.incomplete = "Circle";
        point.failed = "Cross";
        panel.checkPoints.push_back(&point);
    }
    // The bar is 760 wide and reaches 380 to either side; the 90 wide level labels centred at -440
    // and 440 start at 395, which leaves a gap of 15. A wider bar needs both labels moved outward.
    panel.progressBar = &Bar(kit, root, "Progress Bar", {0.5f, 0.5f}, {0.0f, 30.0f}, {760.0f, 44.0f}, kGo);
    panel.currentLevelText =
        &TextAt(kit, root, "Current Level", {0.5f, 0.5f}, {-440.0f, 30.0f}, {90.0f, 70.0f}, "", 44);
    panel.nextLevelText =
        &TextAt(kit, root, "Next Level", {0.5f, 0.5f}, {440.0f, 30.0f}, {90.0f, 70.0f}, "", 44);
    kit.Picture(
        kit.Element(root, "Chest Icon", {0.5f, 0.5f}, {-300.0f, -120.0f}, {110.0f, 110.0f}).gameObject(),
        "Chest", kGold);
    panel.chestBar = &Bar(kit, root, "Chest Bar", {0.5f, 0.5f}, {60.0f, -120.0f}, {560.0f, 44.0f}, kGold);
    panel.chestText =
        &TextAt(kit, root, "Chest Text", {0.5f, 0.5f}, {60.0f, -190.0f}, {300.0f, 70.0f}, "", 44);
    // These are the stick and the arrows that a clear panel hands back as it closes, the reason
    // for the listener order on the Next button.
    panel.EnemyArrowHolder = screen.arrowHolder;
    panel.joystick = screen.joystickObject;
    // Result panels start closed. The shared control rows follow whichever panel is open, so one
    // left active here would bring up its buttons too.
    root.SetActive(false);
    return panel;
}

}  // namespace

// `screen.canvas` must already exist, as it is used without a check. `meta` is an output: whatever
// it held is replaced by the result of `MetaScreens::Build`, and its menu, play, offer and chest
// buttons are then wired or passed on here. The returned struct holds plain pointers and owns none
// of the objects.
LevelUi LevelUi::Build(SceneKit& kit, SceneScreen& screen, GameController& game, const ChestData& chests,
                       MetaScreens& meta) {
    LevelUi ui;
    engine::GameObject& canvas = screen.canvas->gameObject();
    auto& controller = canvas.AddComponent<UIController>();
    ui.controller = &controller;
    controller.joystick = screen.joystickObject;
    controller.joystickCanvas = screen.joystickCanvas;
    controller.enemyArrowHolder = screen.arrowHolder;

    // The in-play panel at the top of the screen.
    engine::GameObject& level = kit.Fill(canvas, "Level Panel").gameObject();
    ui.levelPanel = &level;
    controller.levelPanel = &level;
    controller.levelText =
        &TextAt(kit, level, "Level Text", {0.5f, 1.0f}, {0.0f, -40.0f}, {500.0f, 80.0f}, "LEVEL ", 56);
    controller.stageNumber =
        &TextAt(kit, level, "Stage Number", {0.5f, 1.0f}, {0.0f, -122.0f}, {300.0f, 54.0f}, "", 40, kGold);
    controller.bossFillBar =
        &Bar(kit, level, "Boss Fill Bar", {0.5f, 1.0f}, {0.0f, -180.0f}, {560.0f, 40.0f}, kStop);
    kit.Picture(kit.Element(level, "Boss Icon", {0.5f, 1.0f}, {325.0f, -170.0f}, {70.0f, 70.0f}).gameObject(),
                "Skull", kWhite);
    kit.Picture(kit.Element(level, "Gems Icon", {0.0f, 1.0f}, {30.0f, -40.0f}, {64.0f, 64.0f}).gameObject(),
                "Gem", {0.4f, 0.8f, 1.0f, 1.0f});
    // This assignment, like the one to `coinsTexts`, replaces the whole list. Both stay ahead of
    // `MetaScreens::Build`, which receives the same controller, so that a text added there would
    // not be dropped.
    controller.gemsTexts = {
        &TextAt(kit, level, "Gems Text", {0.0f, 1.0f}, {110.0f, -40.0f}, {160.0f, 64.0f}, "0", 44)};
    kit.Picture(
        kit.Element(level, "Coins Icon", {1.0f, 1.0f}, {-190.0f, -40.0f}, {64.0f, 64.0f}).gameObject(),
        "Coin", kGold);
    controller.coinsTexts = {
        &TextAt(kit, level, "Coins Text", {1.0f, 1.0f}, {-30.0f, -40.0f}, {150.0f, 64.0f}, "0", 44)};

    // The boss banner: shown while its clip plays.
    engine::GameObject& banner =
        kit.Element(canvas, "Boss Appears", {0.5f, 0.5f}, {0.0f, 360.0f}, {1000.0f, 160.0f}).gameObject();
    engine::GameObject& bannerText = kit.Fill(banner, "Banner Text", false).gameObject();
    kit.Label(bannerText, "THE BOSS IS COMING!", 80, kStop);
    bannerText.AddComponent<PopIn>();
    // The switch and the animator sit on the banner while the text they show is its child, so
    // hiding the text leaves the banner object and its animator active.
    auto& bannerShow = banner.AddComponent<UiSwitch>();
    bannerShow.show = {&bannerText};
    engine::AnimatorControllerDesc d;
    d.name = "Boss Banner";
    // "Appear" runs once for 2.5 seconds: `Apply` fires at its start and `Revert` at its end.
    // Changing the length means moving the second event with it, or the text would go at the wrong
    // moment.
    d.states = {{"Hidden", 1.0f, true, 1.0f, {}},
                {"Appear", 2.5f, false, 1.0f, {{0.0f, "Apply"}, {2.5f, "Revert"}}}};
    d.transitions = {{"", "Appear", "GoToAppear", {}, false, false}};
    banner.AddComponent<engine::Animator>(
        engine::AnimatorController::Create(d, kit.scene().runtime().services().log()));
    controller.bossAppears = &banner;

    // Waiting for the first stage: the main menu and the screens it opens.
    meta = MetaScreens::Build(kit, canvas, controller, chests);
    ui.startPanel = meta.mainMenu;
    ui.playButton = meta.playButton;
    // The operation is found by its name in a string, so renaming it in `GameController` must be
    // matched here. The menu closes only after it has been called.
    ui.playButton->AddOperationListener(game, "StartGame");
    Closes(*ui.playButton, {ui.startPanel});

    // The result panels and the controls they share.
    auto& clear3 = ResultPanel<StageClear>(kit, canvas, screen, "Stage Clear 3", "STAGE CLEAR", 3);
    auto& fail3 = ResultPanel<StageFail>(kit, canvas, screen, "Stage Fail 3", "STAGE FAILED", 3);
    auto& clear5 = ResultPanel<StageClear>(kit, canvas, screen, "Stage Clear 5", "STAGE CLEAR", 5);
    auto& fail5 = ResultPanel<StageFail>(kit, canvas, screen, "Stage Fail 5", "STAGE FAILED", 5);
    // Both clear panels get a score line below their level text, at -580 against -480 from the top
    // edge.
    for (StageClear* clear : {&clear3, &clear5})
        clear->scoreText = &TextAt(kit, clear->gameObject(), "Score", {0.5f, 1.0f}, {0.0f, -580.0f},
                                   {600.0f, 80.0f}, "Score: ", 52, kGold);
    controller.stageClear3 = &clear3;
    controller.stageFail3 = &fail3;
    controller.stageClear5 = &clear5;
    controller.stageFail5 = &fail5;
    // This row and the fail row lie at the same place near the bottom edge, so the two are meant
    // to be shown one at a time, each by its own watcher.
    engine::GameObject& clearControls =
        kit.Element(canvas, "Clear Controls", {0.5f, 0.0f}, {0.0f, 260.0f}, {1000.0f, 200.0f}, false)
            .gameObject();
    ui.nextButton =
        &kit.Button(clearControls, "Next Button", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 150.0f}, "NEXT", kGo);
    // The clear panel closes before the stage moves on: its closing hands the stick and the
    // arrows back, which a won level's unlock panel or chest must then be able to take away.
    Closes(*ui.nextButton, {&clear3.gameObject(), &clear5.gameObject()}, {&level});
    ui.nextButton->AddOperationListener(game, "IncreaseStage");
    engine::GameObject& failControls =
        kit.Element(canvas, "Fail Controls", {0.5f, 0.0f}, {0.0f, 260.0f}, {1000.0f, 200.0f}, false)
            .gameObject();
    ui.continueButton = &kit.Button(failControls, "Continue Button", {0.5f, 0.5f}, {-250.0f, 0.0f},
                                    {440.0f, 150.0f}, "CONTINUE", kGold);
    controller.continueButton = ui.continueButton;
    // Neither Continue nor Restart gets a listener here; both are handed out through `LevelUi` for
    // that.
    ui.restartButton = &kit.Button(failControls, "Restart Button", {0.5f, 0.5f}, {250.0f, 0.0f},
                                   {440.0f, 150.0f}, "RESTART", kStop);
    // The watchers live on the canvas and not on the rows they show, because a row that is
    // switched off could not switch itself on again. Two components of the same type share the
    // canvas, so each is returned by its own pointer.
    auto& follow = canvas.AddComponent<ShowWhileAny>();
    follow.watched = {&clear3.gameObject(), &clear5.gameObject()};
    follow.target = &clearControls;
    ui.clearFollow = &follow;
    ui.clearControls = &clearControls;
    auto& followFail = canvas.AddComponent<ShowWhileAny>();
    followFail.watched = {&fail3.gameObject(), &fail5.gameObject()};
    followFail.target = &failControls;
    ui.failFollow = &followFail;
    ui.failControls = &failControls;

    // The unlock panel: one announcement per kind, in the kinds' order.
    engine::GameObject& unlock = SceneScreen::Panel(kit, canvas, "Unlock Panel", true);
    auto& unlockPanel = unlock.AddComponent<UnlockPanel>();
    controller.unlockPanel = &unlockPanel;
    unlockPanel.joystick = screen.joystickObject;
    TextAt(kit, unlock, "Title", {0.5f, 1.0f}, {0.0f, -360.0f}, {1000.0f, 140.0f}, "NEW RAFT PIECE!", 88,
           kGold);
    // The position in this list is the index used in `objectsToUnlock` and `unlockObjects`. The
    // list, the loop's bound of 7 and the array size in `LevelUi` must change together, or the
    // loop runs past the end of one of them.
    const char* kinds[] = {"GREEN TURRET", "FAN", "MAGNET", "BLUE TURRET", "TOWER", "TENT", "RED TURRET"};
    for (int i = 0; i < 7; ++i) {
        // Every announcement has the same place and size, as has the weapon one below, so showing
        // two at once would draw them over each other.
        engine::GameObject& entry = kit.Element(unlock, "Unlock " + std::to_string(i + 1), {0.5f, 0.5f},
                                                {0.0f, 120.0f}, {900.0f, 300.0f}, false)
                                        .gameObject();
        kit.Picture(kit.Element(entry, "Icon", {0.5f, 1.0f}, {0.0f, 0.0f}, {180.0f, 180.0f}).gameObject(),
                    "Star", kGold);
        TextAt(kit, entry, "Name", {0.5f, 0.0f}, {0.0f, 0.0f}, {900.0f, 100.0f}, kinds[i], 64);
        unlockPanel.objectsToUnlock.push_back(&entry);
        ui.unlockObjects[static_cast<std::size_t>(i)] = &entry;
    }
    engine::GameObject& weapon =
        kit.Element(unlock, "Weapon Unlock", {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 300.0f}, false)
            .gameObject();
    TextAt(kit, weapon, "Name", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 100.0f}, "WEAPONS", 64);
    unlockPanel.weaponToUnlock = &weapon;
    ui.unlockContinueButton = &kit.Button(unlock, "Continue Button", {0.5f, 0.0f}, {0.0f, 260.0f},
                                          {460.0f, 150.0f}, "CONTINUE", kGo);
    // Every won level ends with its chest, also one that unlocked a kind: the new kind's first
    // cards may come out of it.
    ui.unlockContinueButton->AddOperationListener(game, "OpenChest");
    Closes(*ui.unlockContinueButton, {&unlock});
    // Closed until a level unlocks something; the title and the Continue button would otherwise
    // cover the level.
    unlock.SetActive(false);

    ui.chestContinueButton = meta.chestContinueButton;

    // The starter offer, shown at every level start, and the message of a granted discount.
    engine::GameObject& offer = SceneScreen::Panel(kit, canvas, "Starter Offer", false);
    // The card has to be made before the title and the button to be drawn behind them. Centred at
    // 50 and 560 high, it spans -230 to 330, which takes in the title (130 to 270) and the button
    // (-175 to -25).
    Card(kit, offer, {0.0f, 50.0f}, {900.0f, 560.0f});
    TextAt(kit, offer, "Title", {0.5f, 0.5f}, {0.0f, 200.0f}, {1000.0f, 140.0f}, "STARTER OFFER", 80, kGold);
    ui.offerCloseButton = &kit.Button(offer, "Close Button", {0.5f, 0.5f}, {0.0f, -100.0f}, {460.0f, 150.0f},
                                      "NO THANKS", kStop);
    Closes(*ui.offerCloseButton, {&offer});
    controller.starterOffer = &offer;
    // Nothing is hidden here, so the main menu stays open beneath the offer.
    Closes(*meta.offerButton, {}, {&offer});
    engine::GameObject& gems = SceneScreen::Panel(kit, canvas, "Gems Panel", false);
    Card(kit, gems, {0.0f, 25.0f}, {900.0f, 500.0f});
    controller.starterNumberOfGemsText = &TextAt(kit, gems, "Gems Granted Text", {0.5f, 0.5f}, {0.0f, 150.0f},
                                                 {800.0f, 120.0f}, "", 80, kGold);
    Closes(kit.Button(gems, "Close Button", {0.5f, 0.5f}, {0.0f, -100.0f}, {460.0f, 150.0f}, "OK", kGo),
           {&gems});
    controller.gemsPanel = &gems;

    engine::GameObject& sounds = kit.Make("UI Sounds", &canvas);
    // Two audio sources share one object, so the controller keeps a pointer to each; a lookup by
    // type could not tell them apart.
    controller.buttonAudio = &sounds.AddComponent<engine::AudioSource>("Button", 0.2f);
    controller.chestAudio = &sounds.AddComponent<engine::AudioSource>("Chest", 0.8f);
    // Without this both sounds would play as the scene starts instead of waiting for the
    // controller.
    controller.buttonAudio->SetPlayOnAwake(false);
    controller.chestAudio->SetPlayOnAwake(false);
    return ui;
}

}  // namespace scenes
