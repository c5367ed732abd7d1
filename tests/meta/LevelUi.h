/*
 * Assembles a level scene's user interface out of bare engine objects, wires it to a
 * `UIController`, and keeps pointers to the parts so that a test can read what the controller did
 * to them. `LevelUi::Build` makes the shared objects first, then has `BuildPanel` make four result
 * panels that refer to them, and connects the controller last. Controller and test thus look at
 * the same components: a text or sprite changed through one is seen through the other. The scene
 * owns the objects, and the structs here only point at them, so they must not be used once the
 * scene is gone.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "meta/CheckPoint.h"
#include "meta/StageClear.h"
#include "meta/StageFail.h"
#include "meta/UIController.h"
#include "meta/UnlockPanel.h"

namespace fixtures {

/// "Name 3"; built in two steps because g++ 12 warns falsely on a literal plus to_string.
inline std::string Numbered(std::string prefix, int i) {
    // `prefix` is taken by value, so appending leaves the caller's string alone; "Trophy " with 2
    // gives "Trophy 2".
    prefix += std::to_string(i);
    return prefix;
}

/// One result panel's parts, as a test reads them.
struct PanelParts {
    // Held as the common base so that clear and fail panels share this struct; `Build` casts it
    // back to the concrete type.
    ResultPanel* panel = nullptr;
    std::vector<engine::GameObject*> trophies;
    std::vector<engine::Image*> checkImages;
    engine::Image* chestBar = nullptr;
    engine::Image* progressBar = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* chestText = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* nextLevelText = nullptr;
    engine::Text* scoreText = nullptr;  // the clear panel only

    // Sprite names in stage order. A freshly built three-stage panel gives "incomplete" three
    // times.
    std::vector<std::string> CheckSprites() const {
        std::vector<std::string> out;
        for (const engine::Image* i : checkImages) out.push_back(i->sprite());
        return out;
    }
    /// Index of the one visible trophy, -1 for none, -2 for more than one.
    int VisibleTrophy() const {
        // The first active trophy stores its index, and a further one turns that into -2, which
        // then stays. With trophies 0 and 2 active, `found` goes -1, 0, -2. `activeSelf` ignores
        // the parents, so the answer is the same while the panel itself is hidden.
        int found = -1;
        for (std::size_t i = 0; i < trophies.size(); ++i)
            if (trophies[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
};

/// The level scene's UI as the controller sees it: every reference of `UIController` set, the
/// result panels for three- and five-stage levels (hidden), the unlock panel with one
/// announcement per special kind, the four chest screens and the offer.
struct LevelUi {
    UIController* ui = nullptr;
    PanelParts clear3, fail3, clear5, fail5;
    engine::GameObject* levelPanel = nullptr;
    engine::Image* bossBar = nullptr;
    engine::Text* stageNumber = nullptr;
    engine::Text* levelText = nullptr;
    engine::Animator* bossBanner = nullptr;
    std::vector<engine::Text*> gemsTexts;
    engine::Text* coinsText = nullptr;
    UnlockPanel* unlockPanel = nullptr;
    std::vector<engine::GameObject*> unlockObjects;
    engine::GameObject* weaponToUnlock = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* joystickCanvas = nullptr;
    engine::GameObject* arrows = nullptr;
    engine::GameObject* endLevelChest = nullptr;
    engine::GameObject* standardChest = nullptr;
    engine::GameObject* rareChest = nullptr;
    engine::GameObject* mythicalChest = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* discountButton = nullptr;
    engine::GameObject* starterOffer = nullptr;
    engine::Text* starterGemsText = nullptr;
    engine::GameObject* gemsPanel = nullptr;

    /// The unlock announcement that shows, -1 for none, -2 for more than one.
    int VisibleUnlock() const {
        // Counts in the same way as `VisibleTrophy`, over `unlockObjects` only; `weaponToUnlock`
        // is not part of the list and never affects the result.
        int found = -1;
        for (std::size_t i = 0; i < unlockObjects.size(); ++i)
            if (unlockObjects[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }

    // Call it once per instance: `unlockObjects` is appended to, so a second call would leave
    // fourteen entries, the first seven from the earlier build.
    void Build(engine::Scene& s) {
        engine::GameObject& canvas = s.CreateObject("Canvas");
        auto text = [&](const std::string& name, engine::GameObject* parent) {
            return &s.CreateObject(name, parent).AddComponent<engine::Text>();
        };
        auto image = [&](const std::string& name, engine::GameObject* parent) {
            return &s.CreateObject(name, parent).AddComponent<engine::Image>();
        };
        // Clears the object's own active flag, so a child made this way stays hidden when its
        // parent is shown, until it is activated itself.
        auto hidden = [&](const std::string& name, engine::GameObject* parent) {
            engine::GameObject& o = s.CreateObject(name, parent);
            o.SetActive(false);
            return &o;
        };

        // The joystick and the arrow holder have to exist before the panels below, because
        // `BuildPanel` copies both pointers into each panel and would otherwise copy null.
        joystickCanvas = &s.CreateObject("JoystickCanvas", &canvas);
        joystick = &s.CreateObject("Joystick", joystickCanvas);
        arrows = &s.CreateObject("EnemyArrowHolder");
        levelPanel = &s.CreateObject("LevelPanel", &canvas);
        bossBar = image("BossFillBar", levelPanel);
        stageNumber = text("StageNumber", levelPanel);
        levelText = text("LevelText", levelPanel);
        engine::GameObject& banner = s.CreateObject("BossAppears", &canvas);
        engine::AnimatorControllerDesc desc;
        desc.name = "BossBanner";
        // The banner gets two states and a single transition, from "Hidden" to "Appear" under the
        // name "GoToAppear"; none leads back.
        desc.states = {{"Hidden", 1.0f, true, 1.0f, {}}, {"Appear", 2.0f, false, 1.0f, {}}};
        desc.transitions = {{"Hidden", "Appear", "GoToAppear", {}, false, true}};
        bossBanner = &banner.AddComponent<engine::Animator>(
            engine::AnimatorController::Create(desc, s.runtime().services().log()));
        // Two gem texts under different parents let a test check that the controller updates the
        // whole list and not just its first entry.
        gemsTexts = {text("GemsText", levelPanel), text("ShopGemsText", &canvas)};
        coinsText = text("CoinsText", levelPanel);

        // The panel type given here must match the cast made when the controller is wired, and the
        // last argument sets how many trophies and check points the panel gets.
        clear3 = BuildPanel<StageClear>(s, canvas, "StageClear3", 3);
        fail3 = BuildPanel<StageFail>(s, canvas, "StageFail3", 3);
        clear5 = BuildPanel<StageClear>(s, canvas, "StageClear5", 5);
        fail5 = BuildPanel<StageFail>(s, canvas, "StageFail5", 5);

        engine::GameObject* unlock = hidden("UnlockPanel", &canvas);
        unlockPanel = &unlock->AddComponent<UnlockPanel>();
        // An announcement's position in this list is the number that `VisibleUnlock` returns, 0 to
        // 6, so the order of creation matters to tests.
        for (int i = 0; i < 7; ++i) unlockObjects.push_back(hidden(Numbered("Unlock ", i), unlock));
        weaponToUnlock = hidden("WeaponUnlock", unlock);
        unlockPanel->objectsToUnlock = unlockObjects;
        unlockPanel->weaponToUnlock = weaponToUnlock;
        unlockPanel->joystick = joystick;

        endLevelChest = hidden("EndLevelChest", &canvas);
        standardChest = hidden("StandardChest", &canvas);
        rareChest = hidden("RareChest", &canvas);
        mythicalChest = hidden("MythicalChest", &canvas);
        continueButton = &s.CreateObject("Continue", &canvas).AddComponent<engine::Button>();
        discountButton = &s.CreateObject("SpecialDiscount", &canvas).AddComponent<engine::Button>();
        starterOffer = hidden("StarterOffer", &canvas);
        gemsPanel = hidden("GemsPanel", &canvas);
        // Sits under the hidden gems panel; its text can still be read through the pointer while
        // the panel is off.
        starterGemsText = text("StarterGemsText", gemsPanel);

        engine::GameObject& audio = s.CreateObject("UiAudio");
        auto& buttonAudio = audio.AddComponent<engine::AudioSource>("button", 0.2f);
        auto& chestAudio = audio.AddComponent<engine::AudioSource>("chest", 0.5f);
        // Keeps both sources silent when the scene starts, so that a sound heard later comes from
        // an explicit play.
        buttonAudio.SetPlayOnAwake(false);
        chestAudio.SetPlayOnAwake(false);

        ui = &canvas.AddComponent<UIController>();
        // These downcasts are unchecked. They hold because `BuildPanel` was called with the same
        // type for each of the four; changing one side alone would be undefined behaviour.
        ui->stageClear3 = static_cast<StageClear*>(clear3.panel);
        ui->stageFail3 = static_cast<StageFail*>(fail3.panel);
        ui->stageClear5 = static_cast<StageClear*>(clear5.panel);
        ui->stageFail5 = static_cast<StageFail*>(fail5.panel);
        ui->levelPanel = levelPanel;
        ui->bossFillBar = bossBar;
        ui->stageNumber = stageNumber;
        ui->levelText = levelText;
        ui->bossAppears = &banner;
        ui->buttonAudio = &buttonAudio;
        ui->chestAudio = &chestAudio;
        ui->gemsTexts = gemsTexts;
        ui->coinsTexts = {coinsText};
        ui->unlockPanel = unlockPanel;
        ui->joystick = joystick;
        ui->joystickCanvas = joystickCanvas;
        ui->endLevelChestPanel = endLevelChest;
        ui->standardChestPanel = standardChest;
        ui->rareChestPanel = rareChest;
        ui->mythicalChestPanel = mythicalChest;
        ui->continueButton = continueButton;
        ui->specialDiscountButton = discountButton;
        ui->starterOffer = starterOffer;
        ui->starterNumberOfGemsText = starterGemsText;
        ui->gemsPanel = gemsPanel;
    }

private:
    // `Panel` must derive from `ResultPanel` and is either `StageClear` or `StageFail`. Widgets
    // become children of the panel's root, and every pointer goes both to the panel and to the
    // returned parts.
    template <class Panel>
    PanelParts BuildPanel(engine::Scene& s, engine::GameObject& canvas, const std::string& name, int stages) {
        PanelParts p;
        engine::GameObject& root = s.CreateObject(name, &canvas);
        Panel& panel = root.AddComponent<Panel>();
        p.panel = &panel;
        for (int i = 0; i < stages; ++i) {
            engine::GameObject& trophy = s.CreateObject(Numbered("Trophy ", i), &root);
            trophy.SetActive(false);
            p.trophies.push_back(&trophy);
            engine::GameObject& check = s.CreateObject(Numbered("CheckPoint ", i), &root);
            auto& img = check.AddComponent<engine::Image>();
            // Set by hand so that the image shows a known sprite before the panel first updates
            // it. The three state names differ, which lets `CheckSprites` tell the outcomes apart.
            img.SetSprite("incomplete");
            auto& cp = check.AddComponent<CheckPoint>();
            cp.m_image = &img;
            cp.complete = "complete";
            cp.incomplete = "incomplete";
            cp.failed = "failed";
            p.checkImages.push_back(&img);
            panel.checkPoints.push_back(&cp);
        }
        // Copies the list, so index i means the same trophy in the panel and in `VisibleTrophy`.
        panel.trophies = p.trophies;
        auto image = [&](const char* n) { return &s.CreateObject(n, &root).AddComponent<engine::Image>(); };
        auto text = [&](const char* n) { return &s.CreateObject(n, &root).AddComponent<engine::Text>(); };
        panel.chestBar = p.chestBar = image("ChestBar");
        panel.progressBar = p.progressBar = image("ProgressBar");
        panel.levelText = p.levelText = text("LevelText");
        panel.chestText = p.chestText = text("ChestText");
        panel.currentLevelText = p.currentLevelText = text("CurrentLevel");
        panel.nextLevelText = p.nextLevelText = text("NextLevel");
        // In a `StageFail` build this branch is discarded at compile time, so that type needs no
        // `scoreText` member, and the one in the returned parts stays null.
        if constexpr (std::is_same_v<Panel, StageClear>) panel.scoreText = p.scoreText = text("Score");
        panel.EnemyArrowHolder = arrows;
        panel.joystick = joystick;
        // Hides the panel as a whole; the check points and texts keep their own active flags and
        // appear as soon as the root is activated, while the trophies stay off until one is
        // chosen.
        root.SetActive(false);
        return p;
    }
};

}  // namespace fixtures
