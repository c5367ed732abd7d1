/*
 * Opens the stage clear and stage fail panels of a level's UI and compares what they show with a
 * table, then checks that hiding a panel resets it. The UI holds a three-stage and a five-stage
 * set of panels; SetStagePanels chooses the set and has to be called before a panel is opened. An
 * opened panel hides the in-play controls, and hiding it brings the joystick and arrows back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/SceneFixture.h"
#include "meta/LevelUi.h"

namespace {

// One opening of a panel and what it must show. `stage` and `level` count from 0, so the texts
// show `level` + 1 for the current level and `level` + 2 for the next.
struct PanelCase {
    int stages;
    int stage;
    bool cleared;  // the clear panel, else the fail panel
    int level;
    // (stage + 1) / stages on both kinds of panel. `chestText` is the same share in percent with
    // the fraction dropped: 2 / 3 reads "66%".
    float chestFill;
    // Does not depend on the number of stages: 0.33 a stage on the clear panel, 0.2 a stage on the
    // fail panel. Stage 2 of 3 therefore gives 0.99 when cleared and 0.6 when failed, and stage 3
    // of 5 gives 1.32, held at 1.
    float progressFill;
    const char* chestText;
    // Stages before the current one are complete and later ones incomplete; the current one is
    // complete on the clear panel and failed on the fail panel.
    std::vector<std::string> checkpoints;
};

std::string Describe(const PanelCase& c) {
    return std::string(c.cleared ? "clear" : "fail") + " panel, stage " + std::to_string(c.stage) + " of " +
           std::to_string(c.stages) + ", level " + std::to_string(c.level);
}

const std::string C = "complete", I = "incomplete", F = "failed";

TEST(ResultPanels, ShowTheStageTrophyBarsLevelsAndCheckpoints) {
    const PanelCase cases[] = {
        // Three-stage levels: the chest fills by thirds, the progress bar by 0.33 a stage.
        {3, 0, true, 0, 1.0f / 3.0f, 0.33f, "33%", {C, I, I}},
        {3, 1, true, 0, 2.0f / 3.0f, 0.66f, "66%", {C, C, I}},
        {3, 2, true, 0, 1.0f, 0.99f, "100%", {C, C, C}},
        {3, 0, false, 2, 1.0f / 3.0f, 0.2f, "33%", {F, I, I}},
        {3, 2, false, 2, 1.0f, 0.6f, "100%", {C, C, F}},
        // Five-stage levels: fifths; the clear panel's progress bar runs past full and is held at 1.
        {5, 0, true, 4, 0.2f, 0.33f, "20%", {C, I, I, I, I}},
        {5, 1, true, 4, 0.4f, 0.66f, "40%", {C, C, I, I, I}},
        {5, 2, true, 4, 0.6f, 0.99f, "60%", {C, C, C, I, I}},
        {5, 3, true, 4, 0.8f, 1.0f, "80%", {C, C, C, C, I}},
        {5, 4, true, 4, 1.0f, 1.0f, "100%", {C, C, C, C, C}},
        {5, 2, false, 4, 0.6f, 0.6f, "60%", {C, C, F, I, I}},
        {5, 4, false, 15, 1.0f, 1.0f, "100%", {C, C, C, C, F}},
    };
    for (const PanelCase& c : cases) {
        // Declared before the fixture, whose builder fills it through a reference, so it also
        // outlives the scene.
        fixtures::LevelUi u;
        fixtures::SceneFixture f([&](engine::Scene& s) { u.Build(s); });
        u.ui->SetStagePanels(c.stages);
        if (c.cleared)
            u.ui->OpenStageClearPanel(c.stage, c.stages, c.level);
        else
            u.ui->OpenStageFailPanel(c.stage, c.stages, c.level);
        const fixtures::PanelParts& shown =
            c.stages == 3 ? (c.cleared ? u.clear3 : u.fail3) : (c.cleared ? u.clear5 : u.fail5);
        const fixtures::PanelParts& other =
            c.stages == 3 ? (c.cleared ? u.clear5 : u.fail5) : (c.cleared ? u.clear3 : u.fail3);
        SCOPED_TRACE(Describe(c));
        EXPECT_TRUE(shown.panel->gameObject().activeSelf());
        EXPECT_FALSE(other.panel->gameObject().activeSelf());
        EXPECT_EQ(shown.VisibleTrophy(), c.stage);
        EXPECT_NEAR(shown.chestBar->fillAmount(), c.chestFill, 1e-4);
        EXPECT_NEAR(shown.progressBar->fillAmount(), c.progressFill, 1e-4);
        EXPECT_EQ(shown.levelText->text(), "LEVEL " + std::to_string(c.level + 1));
        EXPECT_EQ(shown.chestText->text(), c.chestText);
        EXPECT_EQ(shown.currentLevelText->text(), std::to_string(c.level + 1));
        EXPECT_EQ(shown.nextLevelText->text(), std::to_string(c.level + 2));
        EXPECT_EQ(shown.CheckSprites(), c.checkpoints);
        EXPECT_FALSE(u.levelPanel->activeSelf()) << "the in-play panel hides behind a result panel";
        EXPECT_FALSE(u.joystick->activeSelf());
        EXPECT_FALSE(u.arrows->activeSelf());
    }
}

TEST(ResultPanels, TheClearPanelScoresFrom100To150) {
    fixtures::LevelUi u;
    fixtures::SceneFixture f([&](engine::Scene& s) { u.Build(s); });
    u.ui->SetStagePanels(3);
    // One flag for each score from 100 to 150, both ends included.
    std::vector<bool> seen(51, false);
    for (int i = 0; i < 400; ++i) {
        // Closing the panel first makes each round a real opening that has to write a new score
        // over the cleared text.
        u.clear3.panel->gameObject().SetActive(false);
        u.ui->OpenStageClearPanel(0, 3, 0);
        const std::string& score = u.clear3.scoreText->text();
        ASSERT_EQ(score.rfind("Score: ", 0), 0u) << score;
        // "Score: " has 7 characters. The prefix is asserted first, so stoi gets the number alone,
        // and the range is asserted before the value is used as an index.
        const int value = std::stoi(score.substr(7));
        ASSERT_GE(value, 100);
        ASSERT_LE(value, 150);
        seen[static_cast<std::size_t>(value - 100)] = true;
    }
    // If the 51 scores are equally likely, 400 rounds miss a given end in about 0.04% of runs.
    EXPECT_TRUE(seen.front() && seen.back()) << "both ends of the range come up";
}

TEST(ResultPanels, HidingAPanelClearsItAndBringsTheJoystickBack) {
    fixtures::LevelUi u;
    fixtures::SceneFixture f([&](engine::Scene& s) { u.Build(s); });
    u.ui->SetStagePanels(5);
    u.ui->OpenStageFailPanel(3, 5, 6);
    u.fail5.panel->gameObject().SetActive(false);
    EXPECT_TRUE(u.joystick->activeSelf());
    EXPECT_TRUE(u.arrows->activeSelf());
    // -1 stands for no trophy shown.
    EXPECT_EQ(u.fail5.VisibleTrophy(), -1);
    EXPECT_EQ(u.fail5.chestBar->fillAmount(), 0.0f);
    EXPECT_EQ(u.fail5.progressBar->fillAmount(), 0.0f);
    EXPECT_EQ(u.fail5.levelText->text(), "LEVEL ");
    EXPECT_EQ(u.fail5.chestText->text(), "");
    EXPECT_EQ(u.fail5.currentLevelText->text(), "");
    EXPECT_EQ(u.fail5.nextLevelText->text(), "");
    EXPECT_EQ(u.fail5.CheckSprites(), std::vector<std::string>(5, I));

    // The next opening starts from the clean panel: no marker of the earlier failure remains.
    u.ui->OpenStageFailPanel(1, 5, 6);
    // The earlier failure was at stage 3. Without the reset its marker would still read failed
    // here beside the new one at stage 1.
    EXPECT_EQ(u.fail5.CheckSprites(), (std::vector<std::string>{C, F, I, I, I}));
    EXPECT_EQ(u.fail5.VisibleTrophy(), 1);

    u.ui->OpenStageClearPanel(4, 5, 6);
    u.clear5.panel->gameObject().SetActive(false);
    EXPECT_EQ(u.clear5.scoreText->text(), "Score: ");
}

TEST(ResultPanels, AStageWithoutItsTrophyOrCheckpointIsReportedNotFatal) {
    fixtures::LevelUi u;
    fixtures::SceneFixture f([&](engine::Scene& s) { u.Build(s); });
    // A four-stage level uses the five-stage panels; a sixth stage has no marker on them.
    u.ui->SetStagePanels(6);
    u.ui->OpenStageFailPanel(5, 6, 0);
    // Stage index 5 lies past the five markers 0 to 4. All five count as earlier stages and are
    // complete, the failed mark has no place to go, and the chest still reaches 6 / 6.
    EXPECT_EQ(u.fail5.CheckSprites(), std::vector<std::string>(5, C));
    EXPECT_EQ(u.fail5.chestText->text(), "100%");
    EXPECT_TRUE(f.runtime().services().log().Contains("has no trophy for stage index 5"));
}

}  // namespace
