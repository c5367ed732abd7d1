// The shop tutorial built from the shipped data and played by its buttons, as a player plays it:
// the granted chest opened and revealed, the card it filled upgraded, and the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/UpgradeKinds.h"
#include "progress/SaveManager.h"
#include "tutorial/ShopTutorial.h"

namespace {

using scenes_test::GameScenes;

struct ShopRun : GameScenes {
    explicit ShopRun(const std::function<void(SaveState&)>& record) : GameScenes(record) {
        EXPECT_TRUE(Load("Shop Tutorial"));
        shop = &Get<ShopTutorial>("Tutorial Controller");
        Frames(2);
    }
    ShopTutorial* shop = nullptr;

    SaveState& Record() { return *SaveManager::instance->state; }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    /// The button the hint box sits over, by its path, or "" when the hint is away.
    bool HintOver(const std::string& path) {
        if (!Shown("Canvas/Shop Hint")) return false;
        const auto r = Get<engine::RectTransform>(path).canvasRect();
        const auto h = Get<engine::RectTransform>("Canvas/Shop Hint").canvasRect();
        return glm::length((h.min + h.size * 0.5f) - (r.min + r.size * 0.5f)) < 1.0f;
    }
    std::string Line() { return Shown("Canvas/Shop Line") ? Get<engine::Text>("Canvas/Shop Line/Line Text").text() : ""; }
    /// Presses the button at `path` once it can be pressed (within two seconds); false if it never could.
    bool Press(const std::string& path) {
        for (int i = 0; i < 120; ++i) {
            if (Get<engine::Button>(path).Click()) {
                Frames(1);
                return true;
            }
            Frames(1);
        }
        return false;
    }
    /// The chest opened and revealed card by card, up to its summary.
    void OpenAndReveal() {
        ASSERT_TRUE(Press("Canvas/Standard Chest/Holder/Open Button"));
        for (int i = 0; i < 600 && !Shown("Canvas/Standard Chest/Summary Panel"); ++i) {
            Get<engine::Button>("Canvas/Standard Chest/Holder/Card Holder/Next Button").Click();
            Frames(1);
        }
        ASSERT_TRUE(Shown("Canvas/Standard Chest/Summary Panel"));
    }
};

std::string CardPath(UpgradeKinds::Kind kind) {
    return "Canvas/Card Screen/Card " + std::to_string(static_cast<int>(kind) + 1);
}
std::string UpgradePath(UpgradeKinds::Kind kind) {
    return "Canvas/Upgrade Panel " + std::to_string(static_cast<int>(kind) + 1) + "/Upgrade Button";
}

}  // namespace

TEST(ShopTutorialScene, TheHintLeadsFromTheChestToAnUpgradeThatEveryPlayerCanPay) {
    struct Case {
        const char* what;
        std::function<void(SaveState&)> record;
        UpgradeKinds::Kind kind;  // the kind led to
    };
    const Case cases[] = {
        {"the first kind found, no coins", [](SaveState& s) { s.numberOfCardsUnlocked = 1; }, UpgradeKinds::Green},
        {"the first kind a step up, a chest too few cards for the next",
         [](SaveState& s) {
             s.numberOfCardsUnlocked = 1;
             s.greenLevel = 1;
             s.numberOfCoins = 1000;
         },
         UpgradeKinds::Green},
        {"the first kind at its top: the next one found",
         [](SaveState& s) {
             s.numberOfCardsUnlocked = 2;
             s.greenLevel = static_cast<int>(s.numberOfCardsRequired.size());
         },
         UpgradeKinds::Fan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRun run([&](SaveState& s) {
            s.didFinishTraining = true;
            s.didFinishGreenWeaponTutorial = true;
            s.numOfCompLevels = 1;
            c.record(s);
        });
        // The granted chest is up, the hint over its open control.
        EXPECT_TRUE(run.Shown("Canvas/Standard Chest"));
        EXPECT_FALSE(run.Shown("Canvas/Main Menu"));
        EXPECT_TRUE(run.HintOver("Canvas/Standard Chest/Holder/Open Button"));
        EXPECT_EQ(run.Line(), ShopTutorial::kOpenLine);
        run.OpenAndReveal();
        EXPECT_EQ(run.TutorialStepNames(), std::vector<std::string>{"opened_chest"});
        EXPECT_TRUE(run.HintOver("Canvas/Standard Chest/Summary Panel/Close Button"));

        // Closed, the card screen opens with the hint over the kind's card, and the upgrade is paid for.
        const UpgradeKinds::Entry& e = UpgradeKinds::Of(c.kind);
        const int level = run.Record().*e.level;
        ASSERT_TRUE(run.Press("Canvas/Standard Chest/Summary Panel/Close Button"));
        run.Frames(2);
        EXPECT_EQ(run.shop->kind(), c.kind);
        EXPECT_TRUE(run.Shown("Canvas/Card Screen"));
        EXPECT_FALSE(run.Shown("Canvas/Card Screen/Back Button")) << "no way off the card screen but on";
        EXPECT_TRUE(run.HintOver(CardPath(c.kind)));
        EXPECT_NE(run.Line().find(std::string(e.title)), std::string::npos) << run.Line();
        EXPECT_GE(run.Record().*e.cards, UpgradeKinds::CardsRequired(run.Record(), level));
        EXPECT_GE(run.Record().numberOfCoins, UpgradeKinds::CoinsRequired(run.Record(), level));
        ASSERT_TRUE(run.Press(CardPath(c.kind)));
        run.Frames(2);
        EXPECT_TRUE(run.HintOver(UpgradePath(c.kind)));
        ASSERT_TRUE(run.Press(UpgradePath(c.kind)));
        EXPECT_EQ(run.Record().*e.level, level + 1);
        EXPECT_EQ(run.TutorialStepNames(), (std::vector<std::string>{"opened_chest", "upgrade_card"}));

        // The way out: marked done, saved, and on to the level scene.
        run.Frames(2);
        EXPECT_TRUE(run.HintOver("Canvas/Finish Panel/Continue Button"));
        ASSERT_TRUE(run.Press("Canvas/Finish Panel/Continue Button"));
        run.Frames(60);
        EXPECT_EQ(run.runtime().activeSceneName(), "Level");
        EXPECT_TRUE(run.Record().didFinishShopTutorial);
        EXPECT_EQ(run.TutorialStepNames().size(), 2u) << "leaving reports nothing more";
    }
}

TEST(ShopTutorialScene, WithNothingToUpgradeItLeadsStraightOut) {
    // No kind found yet: the chest holds coins only, and there is no card to upgrade.
    ShopRun run([](SaveState& s) { s.didFinishTraining = true; });
    run.OpenAndReveal();
    ASSERT_TRUE(run.Press("Canvas/Standard Chest/Summary Panel/Close Button"));
    run.Frames(2);
    EXPECT_FALSE(run.Shown("Canvas/Card Screen"));
    EXPECT_TRUE(run.Shown("Canvas/Finish Panel"));
    EXPECT_TRUE(run.HintOver("Canvas/Finish Panel/Continue Button"));
    EXPECT_EQ(run.TutorialStepNames(), std::vector<std::string>{"opened_chest"});
}

TEST(ShopTutorialScene, TheSkipControlReportsTheSkipAndLeavesMarkedDone) {
    ShopRun run([](SaveState& s) { s.didFinishTraining = true; });
    ASSERT_TRUE(run.Press("Canvas/Tutorial Bar/Skip Button"));
    run.Frames(60);
    EXPECT_EQ(run.runtime().activeSceneName(), "Level");
    EXPECT_TRUE(SaveManager::instance->state->didFinishShopTutorial);
    EXPECT_EQ(run.runtime().services().analytics().Find("install-attribution", "tutorial").size(), 1u);
    EXPECT_TRUE(run.TutorialStepNames().empty());
}
