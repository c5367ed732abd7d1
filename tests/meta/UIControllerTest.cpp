/*
 * Builds small scenes in code and checks the level's interface against the progress record:
 * balances, stage and boss counters, chest and unlock panels, the timed starter offer, turret
 * icons and raft labels. The UIController tests use UiScene, which pairs the built UI with a
 * SaveManager: they set the record, call the controller and read texts and active flags back. The
 * WeaponsController and StatsCanvas tests build their own scenes. Table tests make a new scene for
 * each case, since the record and the panels keep what an earlier case did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "fixtures/SceneFixture.h"
#include "meta/LevelUi.h"
#include "meta/RaftWeapon.h"
#include "meta/StatsCanvas.h"
#include "meta/WeaponsController.h"
#include "progress/SaveManager.h"

namespace {

// UiScene::clock() dereferences the manual clock, so its scenes run on simulated time that a test
// can advance by hand.
engine::RuntimeOptions SimulatedClock() {
    engine::RuntimeOptions o;
    o.services.simulatedClock = true;
    return o;
}

/// The level UI with a live progress record.
struct UiScene {
    // Must stay above f: members are constructed in this order, and f's scene builder fills u
    // through the captured this. The capture also ties the object to its address, so a UiScene
    // must not be copied or moved.
    fixtures::LevelUi u;
    fixtures::SceneFixture f;
    UiScene()
        : f(
              [this](engine::Scene& s) {
                  u.Build(s);
                  s.CreateObject("SaveManager").AddComponent<SaveManager>();
              },
              SimulatedClock()) {}
    SaveState& record() { return *SaveManager::instance->state; }
    engine::ManualClock& clock() { return *f.runtime().services().manualClock(); }
};

TEST(UIController, BalancesFollowTheRecord) {
    UiScene s;
    s.record().numberOfGems = 7;
    s.record().numberOfCoins = 120;
    s.u.ui->RefreshGemsUI();
    s.u.ui->RefreshCoinsUI();
    EXPECT_EQ(s.u.gemsTexts[0]->text(), "7");
    EXPECT_EQ(s.u.gemsTexts[1]->text(), "7");
    EXPECT_EQ(s.u.coinsText->text(), "120");

    // These change the record and redraw the labels in one call, so no Refresh call follows: 7 + 3
    // gives 10 and 120 + 30 gives 150.
    s.u.ui->IncreaseNumberOfGems(3);
    s.u.ui->IncreaseNumberOfCoins(30);
    EXPECT_EQ(s.record().numberOfGems, 10);
    EXPECT_EQ(s.record().numberOfCoins, 150);
    EXPECT_EQ(s.u.gemsTexts[1]->text(), "10");
    EXPECT_EQ(s.u.coinsText->text(), "150");
}

TEST(UIController, CountersAndTheBossBar) {
    UiScene s;
    s.u.ui->SetLevelUI(16);
    EXPECT_EQ(s.u.levelText->text(), "LEVEL 16");
    // The stage argument counts from zero and is shown from one, so 0 of 5 reads 1/5 and the last
    // stage, 2 of 3, reads 3/3.
    s.u.ui->RefreshStage(0, 5);
    EXPECT_EQ(s.u.stageNumber->text(), "1/5");
    s.u.ui->RefreshStage(2, 3);
    EXPECT_EQ(s.u.stageNumber->text(), "3/3");

    s.u.ui->RefreshBossBar(4, 1);
    EXPECT_FLOAT_EQ(s.u.bossBar->fillAmount(), 0.25f);
    s.u.ui->ResetBossBar();
    EXPECT_EQ(s.u.bossBar->fillAmount(), 0.0f);

    s.u.ui->ShowBossAppearsText();
    // The trigger is still set here because no frame has run; the animator takes it up in the next
    // frame and moves to Appear.
    EXPECT_TRUE(s.u.bossBanner->GetTrigger("GoToAppear"));
    s.f.Frames(1);
    EXPECT_EQ(s.u.bossBanner->currentStateName(), "Appear");
}

TEST(UIController, ChestsOpenAndTakeTheirPrice) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which lets one table
        // hold calls with different prices.
        void (*open)(UIController&);
        int gemsAfter;  // from 230
        engine::GameObject* fixtures::LevelUi::*panel;
    };
    const Case cases[] = {
        {"standard chest: no gems taken", [](UIController& ui) { ui.OpenStandardChest(); }, 230,
         &fixtures::LevelUi::standardChest},
        {"rare chest at its whole balance", [](UIController& ui) { ui.OpenRareChest(230); }, 0,
         &fixtures::LevelUi::rareChest},
        {"mythical chest", [](UIController& ui) { ui.OpenMythicalChest(200); }, 30,
         &fixtures::LevelUi::mythicalChest},
    };
    for (const Case& c : cases) {
        UiScene s;
        s.record().numberOfGems = 230;
        c.open(*s.u.ui);
        EXPECT_TRUE((s.u.*c.panel)->activeSelf()) << c.what;
        // A price equal to the balance is accepted: 230 - 230 leaves 0, and 230 - 200 leaves 30.
        EXPECT_EQ(s.record().numberOfGems, c.gemsAfter) << c.what;
        EXPECT_EQ(s.u.gemsTexts[0]->text(), std::to_string(c.gemsAfter)) << c.what;
    }
}

TEST(UIController, TheEndOfLevelChestHidesTheJoystick) {
    UiScene s;
    s.u.ui->OpenEndLevelChest();
    EXPECT_TRUE(s.u.endLevelChest->activeSelf());
    EXPECT_FALSE(s.u.joystick->activeSelf());
    EXPECT_FALSE(s.u.joystickCanvas->activeSelf());
}

TEST(UIController, UnlockPanelShowsTheNewKindOrTheWeapons) {
    // The announcement's index is the count less one: 1 shows index 0 and 7 shows index 6.
    // VisibleUnlock gives -1 when none of them is shown.
    for (int unlocked = 1; unlocked <= 7; ++unlocked) {
        UiScene s;
        s.u.ui->OpenNewObjectPanel(unlocked);
        EXPECT_TRUE(s.u.unlockPanel->gameObject().activeSelf());
        EXPECT_EQ(s.u.VisibleUnlock(), unlocked - 1) << "count " << unlocked;
        EXPECT_FALSE(s.u.weaponToUnlock->activeSelf());
        EXPECT_FALSE(s.u.joystick->activeSelf());
    }
    UiScene s;
    s.u.ui->OpenNewWeaponPanel();
    EXPECT_TRUE(s.u.weaponToUnlock->activeSelf());
    EXPECT_EQ(s.u.VisibleUnlock(), -1);
    EXPECT_FALSE(s.u.joystick->activeSelf());
}

TEST(UIController, AnUnlockCountWithoutAnnouncementIsReportedNotFatal) {
    UiScene s;
    // These counts fall just outside 1 to 7 and give the indexes -1 and 7; the controller must
    // carry on with no announcement shown.
    s.u.ui->OpenNewObjectPanel(0);
    s.u.ui->OpenNewObjectPanel(8);
    EXPECT_EQ(s.u.VisibleUnlock(), -1);
    EXPECT_TRUE(s.f.runtime().services().log().Contains("no announcement for kind index -1"));
}

TEST(UIController, BuyingTheDiscountGrants250GemsAndHidesTheOffer) {
    UiScene s;
    s.record().numberOfGems = 10;
    // Turned on first so that finding it off below is the work of BuyDiscount.
    s.u.starterOffer->SetActive(true);
    s.u.ui->BuyDiscount();
    EXPECT_EQ(s.record().numberOfGems, 260);
    EXPECT_EQ(s.u.gemsTexts[0]->text(), "260");
    EXPECT_EQ(s.u.starterGemsText->text(), "+250");
    EXPECT_TRUE(s.u.gemsPanel->activeSelf());
    EXPECT_FALSE(s.u.starterOffer->activeSelf());
    EXPECT_FALSE(s.u.discountButton->interactable());
    EXPECT_TRUE(s.u.continueButton->interactable());
    s.u.ui->DisableContinueButton();
    EXPECT_FALSE(s.u.continueButton->interactable());
}

TEST(UIController, TheOfferWindowRestartsWhenBoughtOrRunOut) {
    struct Case {
        const char* what;
        bool bought;
        // The window lasts a day and its end is included: 23 hours 59 minutes keeps the start,
        // exactly 24 hours replaces it.
        double hoursSinceStart;
        bool restarted;
    };
    const Case cases[] = {
        {"a running window is kept", false, 5.0, false},
        {"a window one minute short of a day is kept", false, 24.0 - 1.0 / 60.0, false},
        {"a run-out window starts again", false, 24.0, true},
        {"a long run-out window starts again", false, 30.0, true},
        {"a bought discount restarts the window", true, 1.0, true},
    };
    for (const Case& c : cases) {
        UiScene s;
        // Read before the clock advances, as a restart overwrites it.
        const engine::DateTime start = s.record().firstEnteredgame;
        s.record().didBuyDiscount = c.bought;
        s.clock().Advance(
            static_cast<std::int64_t>(c.hoursSinceStart * 60.0 * engine::DateTime::kTicksPerMinute));
        const engine::DateTime now = s.clock().Now();
        s.u.ui->RefreshSpecialOfferButton();
        EXPECT_EQ(s.record().firstEnteredgame, c.restarted ? now : start) << c.what;
        EXPECT_TRUE(s.u.starterOffer->activeSelf()) << c.what;
    }
}

// Icon i turns on at 3i + 1 unlocked cards, that is at 1, 4 and 7. The cases sit on these counts
// and just below them, so 3 still shows one icon and 4 shows two.
TEST(WeaponsController, TurnsOnTheTurretIconsOfTheUnlockedKinds) {
    struct Case {
        int unlocked;
        std::vector<std::string> icons;
    };
    const Case cases[] = {
        {0, {"off", "off", "off"}}, {1, {"on", "off", "off"}}, {3, {"on", "off", "off"}},
        {4, {"on", "on", "off"}},   {6, {"on", "on", "off"}},  {7, {"on", "on", "on"}},
    };
    for (const Case& c : cases) {
        std::vector<RaftWeapon*> icons;
        engine::GameObject* screen = nullptr;
        fixtures::SceneFixture f([&](engine::Scene& s) {
            screen = &s.CreateObject("Weapons");
            auto& weapons = screen->AddComponent<WeaponsController>();
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& o = s.CreateObject(fixtures::Numbered("Icon ", i), screen);
                auto& icon = o.AddComponent<RaftWeapon>();
                icon.m_image = &o.AddComponent<engine::Image>();
                icon.unlockedImage = &s.CreateObject("Badge", &o).AddComponent<engine::Image>();
                icon.onImage = "on";
                icon.offImage = "off";
                icon.unlocked = "unlocked";
                icon.locked = "locked";
                icon.m_image->SetSprite("off");
                icon.unlockedImage->SetSprite("locked");
                icons.push_back(&icon);
            }
            weapons.raftObjects = icons;
            // The icons are refreshed when the screen is activated, so it starts hidden and is
            // shown after the card count has been set.
            screen->SetActive(false);
            s.CreateObject("SaveManager").AddComponent<SaveManager>();
        });
        SaveManager::instance->state->numberOfCardsUnlocked = c.unlocked;
        screen->SetActive(true);
        std::vector<std::string> got;
        for (RaftWeapon* icon : icons) {
            got.push_back(icon->m_image->sprite());
            EXPECT_EQ(icon->unlockedImage->sprite(), icon->m_image->sprite() == "on" ? "unlocked" : "locked");
        }
        EXPECT_EQ(got, c.icons) << c.unlocked << " unlocked";
        EXPECT_TRUE(f.runtime().services().log().Contains("number of unlocked cards is: " +
                                                          std::to_string(c.unlocked)));
    }
}

TEST(StatsCanvas, KeepsItsNameUntilHiddenAndShowsTheFigures) {
    StatsCanvas* label = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        engine::GameObject& o = s.CreateObject("Stats");
        label = &o.AddComponent<StatsCanvas>();
        label->healthText = &s.CreateObject("Health", &o).AddComponent<engine::Text>();
        label->damageText = &s.CreateObject("Damage", &o).AddComponent<engine::Text>();
        label->nameText = &s.CreateObject("Name", &o).AddComponent<engine::Text>();
    });
    label->RefreshHealth(45);
    label->RefreshDamage(9);
    EXPECT_EQ(label->healthText->text(), "45");
    EXPECT_EQ(label->damageText->text(), "9");

    // Checks the form Player# plus a number from 1000 to 9999 and returns a copy of the name; the
    // prefix is seven characters long, hence substr(7).
    auto number = [&] {
        const std::string& name = label->nameText->text();
        EXPECT_EQ(name.rfind("Player#", 0), 0u) << name;
        const int n = std::stoi(name.substr(7));
        EXPECT_GE(n, 1000);
        EXPECT_LE(n, 9999);
        return name;
    };
    label->GenerateName();
    const std::string first = number();
    label->GenerateName();
    EXPECT_EQ(label->nameText->text(), first) << "a named raft keeps its name";

    // After hiding, a new name is drawn (over a few tries, since a draw may repeat).
    bool changed = false;
    // Each try hides the label first, since GenerateName keeps the name of a label that has not
    // been hidden.
    for (int i = 0; i < 5 && !changed; ++i) {
        label->gameObject().SetActive(false);
        label->gameObject().SetActive(true);
        label->GenerateName();
        changed = number() != first;
    }
    EXPECT_TRUE(changed);

    // Unlike GenerateName, this replaces a name that is already there.
    label->GenerateBossName();
    EXPECT_EQ(label->nameText->text(), "Boss");
}

}  // namespace
