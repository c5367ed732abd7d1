#pragma once
// The training scene in small: the player's raft template with floating pieces and crew far out on
// the water, the enemy raft "Enemy Raft" and the boss raft "Boss Raft" off the water, the four
// tutorial screens with their messages and close controls, the boss bar, the win panel and the
// skip control wired to the loading screen, the progress owner and the attribution service.
// Tests move floating objects and rafts into the cells' triggers and step frames.
// The fights are the rafts' own: the player's raft boards an enemy whose cell touches its hull.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "enemy/EnemyUnit.h"
#include "engine/AnalyticsJournal.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "fixtures/RaftTemplate.h"
#include "monetization/AttributionAnalytics.h"
#include "progress/LevelScene.h"
#include "progress/LevelSceneManager.h"
#include "progress/SaveManager.h"
#include "raft/EnemyRaftPart.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"

namespace tutorial_test {

using raft_test::kCellBox;
using raft_test::kSpacing;

/// An enemy raft of the training: plain cells in a row along z, four crew slots each.
struct EnemyRig {
    engine::GameObject* root = nullptr;
    Enemy* enemy = nullptr;
    TutorialStep* step = nullptr;
    std::vector<engine::GameObject*> cells;

    bool onWater() const { return root->activeSelf(); }
    int activeCells() const {
        int n = 0;
        for (engine::GameObject* c : cells) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    int crewOnDeck() const {
        int n = 0;
        for (engine::GameObject* c : cells)
            if (c->activeSelf())
                for (engine::GameObject* slot : c->GetComponent<EnemyRaftPart>()->units)
                    n += slot->activeSelf() ? 1 : 0;
        return n;
    }
};

/// One tutorial screen: the screen, its message and its close control.
struct Screen {
    engine::GameObject* object = nullptr;
    TutorialScreen* screen = nullptr;
    engine::Text* text = nullptr;
    engine::Button* close = nullptr;

    bool shown() const { return object->activeInHierarchy(); }
};

class TrainingScene {
public:
    TrainingScene() : raft_(Plan(), [this](raft_test::RaftScene& r, engine::Scene& s) { Build(r, s); }) {
        // Where the routing goes from the training.
        runtime().RegisterScene("Level", [](engine::Scene& s) { s.CreateObject("Level"); });
        Frames(1);
    }

    raft_test::RaftScene& raft() { return raft_; }
    engine::Runtime& runtime() { return raft_.runtime(); }
    void Frames(int n) { raft_.Frames(n); }
    void Seconds(double s) { raft_.fixture().Seconds(s); }
    void Settle() { raft_.Settle(); }

    // The scene.
    TutorialController* controller = nullptr;
    std::vector<Screen> screens;  // screen 1 to 4
    engine::GameObject* joystickObject = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::Image* bossBar = nullptr;
    engine::GameObject* winPanel = nullptr;
    engine::Button* winContinue = nullptr;
    engine::Button* skip = nullptr;
    engine::GameObject* arrows = nullptr;
    LevelSceneManager* sceneManager = nullptr;
    EnemyRig enemy;
    EnemyRig boss;
    /// A wide trigger on the starting cell, as a magnet's range is; off until a test needs it.
    engine::GameObject* reach = nullptr;
    TutorialStep* playerStep = nullptr;

    Screen& screen(int number) { return screens.at(static_cast<std::size_t>(number - 1)); }
    SaveState& record() { return *SaveManager::instance->state; }
    /// The tutorial step events sent so far, as "step:step_name:time".
    std::vector<std::string> StepEvents() {
        std::vector<std::string> out;
        for (const engine::AnalyticsRecord& r :
             runtime().services().analytics().Find("attribution", TutorialController::kTutorialEventToken)) {
            std::string line;
            for (const auto& [key, value] : r.parameters)
                line += (line.empty() ? "" : ",") + key + "=" + value;
            out.push_back(line);
        }
        return out;
    }

    // What the player does.

    /// A floating raft piece drifts into the raft's starting cell.
    void CollectPiece(int index = 0) {
        FloatingRaft& piece = *raft_.pieces[0].at(static_cast<std::size_t>(index));
        raft_.MoveTo(piece.gameObject(), raft_.EdgePoint(StartCell(), {0, 1}));
    }
    /// A floating crew member drifts into the starting cell.
    void PickUpUnit(int index = 0) {
        FloatingUnit& unit = *raft_.units.at(static_cast<std::size_t>(index));
        raft_.MoveTo(unit.gameObject(), raft_.EdgePoint(StartCell(), {0, -1}));
    }
    /// Brings `r` alongside the raft's starting cell, its first cell overlapping it.
    void Touch(EnemyRig& r) {
        const glm::vec3 at = raft_.cell(StartCell()).world() + glm::vec3(0.5f, 0.0f, 0.0f);
        r.root->transform().SetPosition(at);
        Settle();
    }
    /// Brings a floating piece or crew member within the reach of the wide trigger on the starting
    /// cell, clear of the hull.
    void ReachFor(engine::GameObject& floating) {
        reach->SetActive(true);
        raft_.MoveTo(floating, raft_.cell(StartCell()).world() + glm::vec3(1.3f, 0.0f, 0.0f));
    }
    /// Brings `r` within the reach of the wide trigger on the starting cell, clear of the hull.
    void Reach(EnemyRig& r) {
        reach->SetActive(true);
        const glm::vec3 at = raft_.cell(StartCell()).world() + glm::vec3(1.3f, 0.0f, 0.0f);
        r.root->transform().SetPosition(at);
        Settle();
    }
    /// Fights `r` until it leaves the water (at most ten seconds); true when it did.
    bool Beat(EnemyRig& r) {
        Touch(r);
        for (int i = 0; i < 600 && r.onWater(); ++i) Frames(1);
        return !r.onWater();
    }
    /// Runs frames until a scene load took place (at most two seconds), then the next scene's first frame.
    bool UntilLoaded() {
        const auto loads = runtime().sceneLoads();
        for (int i = 0; i < 120 && runtime().sceneLoads() == loads; ++i) Frames(1);
        if (runtime().sceneLoads() == loads) return false;
        Frames(1);
        return true;
    }
    int StartCell() const { return raft_.CellAt({0, 0}); }

private:
    static raft_test::RaftLayout Plan() {
        raft_test::RaftLayout setup;
        setup.cells = raft_test::Grid(3, 3);
        setup.active = {4};  // the centre
        setup.stats = {500, 0, 10, 1.0f};
        setup.piecesPerKind = 2;
        setup.floatingUnits = 3;
        setup.sceneName = "Training";
        return setup;
    }

    engine::GameObject& Ui(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                           glm::vec2 size, bool active = true) {
        engine::GameObject& o = s.CreateObject(name, parent);
        o.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        if (!active) o.SetActive(false);
        return o;
    }
    engine::Button& Control(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            std::string_view caption) {
        engine::GameObject& o = Ui(s, name, &parent, {200.0f, 80.0f});
        o.AddComponent<engine::Image>();
        Ui(s, "Caption", &o, {200.0f, 80.0f}).AddComponent<engine::Text>().SetText(std::string(caption));
        return o.AddComponent<engine::Button>();
    }

    void Build(raft_test::RaftScene& r, engine::Scene& s) {
        s.CreateObject("Attribution").AddComponent<AttributionAnalytics>();
        controller = &s.CreateObject("Tutorial").AddComponent<TutorialController>();

        engine::GameObject& canvas = Ui(s, "Canvas", nullptr, {540.0f, 960.0f});
        joystickObject = &r.joystick->gameObject();
        joystickObject->SetParent(&canvas, false);
        joystick = r.joystick;
        arrows = &Ui(s, "Enemy Arrows", &canvas, {540.0f, 960.0f});
        Ui(s, "Box", arrows, {120.0f, 120.0f}, false);
        Ui(s, "Arrow", arrows, {60.0f, 60.0f}, false);
        bossBar = &Ui(s, "Boss Bar", &canvas, {400.0f, 30.0f}).AddComponent<engine::Image>();
        bossBar->SetFillAmount(0.0f);

        sceneManager = &fixtures::BuildLoadingScreen(s);
        sceneManager->joystick = joystickObject;
        sceneManager->enemyArrowHolder = arrows;

        for (int k = 0; k < 4; ++k) {
            Screen sc;
            sc.object = &Ui(s, "Tutorial Screen " + std::to_string(k + 1), &canvas, {540.0f, 960.0f}, k == 0);
            sc.screen = &sc.object->AddComponent<TutorialScreen>();
            sc.text = &Ui(s, "Message", sc.object, {480.0f, 200.0f}).AddComponent<engine::Text>();
            sc.screen->message = std::string(TutorialScreen::kTrainingMessages[static_cast<std::size_t>(k)]);
            sc.screen->messageText = sc.text;
            sc.screen->joystick = joystickObject;
            sc.screen->tController = controller;
            sc.close = &Control(s, "Close", *sc.object, TutorialScreen::kCloseCaption);
            sc.close->AddOperationListener(*sc.screen, "Close");
            screens.push_back(sc);
        }
        winPanel = &Ui(s, "Win Panel", &canvas, {540.0f, 960.0f}, false);
        Ui(s, "Message", winPanel, {480.0f, 200.0f})
            .AddComponent<engine::Text>()
            .SetText(std::string(TutorialScreen::kWinMessage));
        winContinue = &Control(s, "Continue", *winPanel, TutorialScreen::kContinueCaption);
        winContinue->AddOperationListener(*sceneManager, "ShowLoadingScreenNext");
        skip = &Control(s, "Skip", canvas, TutorialScreen::kSkipCaption);
        skip->AddOperationListener(*controller, "SkipTutorial");
        skip->AddOperationListener(*sceneManager, "ShowLoadingScreenNext");

        enemy = BuildEnemy(s, "Enemy Raft", false, {0.0f, 0.0f, 40.0f});
        boss = BuildEnemy(s, "Boss Raft", true, {0.0f, 0.0f, 60.0f});

        controller->tutorialScreen1 = screens[0].object;
        controller->tutorialScreen2 = screens[1].object;
        controller->tutorialScreen3 = screens[2].object;
        controller->tutorialScreen4 = screens[3].object;
        controller->enemy = enemy.enemy;
        controller->boss = boss.enemy;
        controller->joystick = joystickObject;
        controller->bossBar = bossBar;
        controller->stageWinPanel = winPanel;

        // The raft's detector, after its Player.
        playerStep = &r.root->AddComponent<TutorialStep>();
        playerStep->tController = controller;
        reach = &s.CreateObject("Magnet Range", r.cell(r.CellAt({0, 0})).object);
        reach->AddComponent<engine::BoxCollider>(glm::vec3(3.0f, 0.2f, 3.0f)).SetTrigger(true);
        reach->SetActive(false);

        // Last: it leaves for the objects kept across loads as it wakes.
        s.CreateObject("SaveManager").AddComponent<SaveManager>();
    }

    EnemyRig BuildEnemy(engine::Scene& s, const std::string& name, bool isBoss, glm::vec3 at) {
        EnemyRig rig;
        rig.root = &s.CreateObject(name);
        rig.root->SetTag("EnemyRaft");
        rig.root->transform().SetPosition(at);
        rig.root->AddComponent<engine::Rigidbody>().SetKinematic(true);
        rig.enemy = &rig.root->AddComponent<Enemy>();
        rig.enemy->isBoss = isBoss;
        rig.enemy->isTraning = true;
        rig.enemy->capacity = 0;
        rig.step = &rig.root->AddComponent<TutorialStep>();
        rig.step->tController = controller;

        engine::GameObject& holder = s.CreateObject("Cells", rig.root);
        for (int i = 0; i < 2; ++i) rig.cells.push_back(&BuildCell(s, holder, rig, i));
        auto part = [&](int i) {
            return rig.cells[static_cast<std::size_t>(i)]->GetComponent<EnemyRaftPart>();
        };
        part(0)->SetRN(rig.cells[1]);
        part(0)->AddN(rig.cells[1]);
        part(1)->SetLN(rig.cells[0]);
        part(1)->AddN(rig.cells[0]);
        for (engine::GameObject* c : rig.cells) rig.enemy->raftParts.push_back(c);
        rig.cells[1]->SetActive(false);
        rig.root->SetActive(false);
        return rig;
    }

    engine::GameObject& BuildCell(engine::Scene& s, engine::GameObject& holder, EnemyRig& rig, int index) {
        engine::GameObject& cell = s.CreateObject("Raft " + std::to_string(index + 1), &holder);
        cell.SetTag("Raft");
        cell.transform().SetLocalPosition({0.0f, 0.0f, kSpacing * static_cast<float>(index)});
        auto& part = cell.AddComponent<EnemyRaftPart>();
        part.enemy = rig.enemy;
        cell.AddComponent<engine::BoxCollider>(glm::vec3(kCellBox, 0.2f, kCellBox)).SetTrigger(true);
        engine::GameObject& deck = s.CreateObject("Deck", &cell);
        deck.transform().SetLocalScale({kSpacing, 0.1f, kSpacing});
        deck.AddComponent<engine::MeshRenderer>("Cube");
        part.leftFence = &s.CreateObject("Left Fence", &cell);
        part.rightFence = &s.CreateObject("Right Fence", &cell);
        part.frontFence = &s.CreateObject("Front Fence", &cell);
        part.backFence = &s.CreateObject("Back Fence", &cell);
        part.SetupBLParticle(&s.CreateObject("Bottom Left", &deck));
        part.SetupBRParticle(&s.CreateObject("Bottom Right", &deck));
        part.SetupULParticle(&s.CreateObject("Upper Left", &deck));
        part.SetupURParticle(&s.CreateObject("Upper Right", &deck));
        auto special = [&](const char* kind) {
            engine::GameObject& o = s.CreateObject(kind, &cell);
            o.SetActive(false);
            return &o;
        };
        part.magnet = special("Magnet");
        part.fan = special("Fan");
        part.tower = special("Tower");
        part.tent = special("Tent");
        part.greenTurret = special("GreenTurret");
        part.blueTurret = special("BlueTurret");
        part.redTurret = special("RedTurret");
        engine::GameObject& spots = s.CreateObject("Movement Points", &cell);
        for (int k = 0; k < 2; ++k) {
            engine::GameObject& spot = s.CreateObject("Point " + std::to_string(k + 1), &spots);
            spot.transform().SetLocalPosition({k == 0 ? 0.15f : -0.15f, 0.1f, k == 0 ? 0.15f : -0.15f});
            part.AddUnitPoint(&spot.transform());
        }
        engine::GameObject& crew = s.CreateObject("Units", &cell);
        for (int u = 0; u < 4; ++u) {
            engine::GameObject& slot = s.CreateObject("Unit " + std::to_string(u + 1), &crew);
            slot.SetActive(false);
            auto& unit = slot.AddComponent<EnemyUnit>();
            unit.raftParent = &part;
            unit.refreshRate = 0.01f;
            part.units.push_back(&slot);
        }
        return cell;
    }

    raft_test::RaftScene raft_;
};

}  // namespace tutorial_test
