// The view pulls back at listed cells, only ever upward, and the battle view takes over in a fight.
#include <gtest/gtest.h>

#include <array>

#include "fixtures/RaftTemplate.h"

namespace {

using raft_test::CentreOnly;
using raft_test::RaftScene;

// One row: the cells attached in turn, and the camera level and view priorities they must lead to,
// starting from level 1.
struct LevelCase {
    const char* name;
    std::vector<std::string> attached;  // cell numbers, in order of attachment
    int level;
    std::array<int, 4> priorities;  // of the level 2 to 5 views
};

// GoogleTest finds this by argument type and prints the row's name in failure messages instead of
// its raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraLevels : public ::testing::TestWithParam<LevelCase> {};

// The lists are searched from level 2 upward and the first one holding the number decides; the
// camera moves only if that list's level is above the current one. A view that is reached gets 9
// plus its level, so 11 for level 2 up to 14 for level 5, while views not reached stay at 1.
TEST_P(CameraLevels, FirstListHoldingTheNumberDecidesAndTheViewOnlyClimbs) {
    const LevelCase& c = GetParam();
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    CameraController& cam = *raft.camera;
    cam.AddToLevel2("2");
    // "24" goes into the level 2 list and the level 4 list, which is what the two
    // EarlierListDecides rows depend on.
    cam.AddToLevel2("24");
    cam.AddToLevel3("3");
    cam.AddToLevel4("4");
    cam.AddToLevel4("24");
    cam.level5 = {"5"};
    for (const std::string& n : c.attached) cam.CheckIfCameraNeedsToMove(n);
    EXPECT_EQ(cam.currentCameraLevel, c.level);
    // The first camera belongs to level 1, so i = 0 checks levelCameras[1], the level 2 view.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(raft.levelCameras[i + 1]->priority(), c.priorities[static_cast<std::size_t>(i)])
            << "level " << i + 2;
}

// Views passed on the way keep their raised priority, as in StepByStep with 11, 12 and 13, and the
// highest one wins. In EarlierListDecides "3" leads to level 3, then "24" is found in the level 2
// list, which is not higher, so the level 4 list is never reached and its view stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLevels,
    ::testing::Values(LevelCase{"Unlisted", {"7", "12"}, 1, {1, 1, 1, 1}},
                      LevelCase{"ExactMatchOnly", {"22", "02", "2 "}, 1, {1, 1, 1, 1}},
                      LevelCase{"StepByStep", {"2", "3", "4"}, 4, {11, 12, 13, 1}},
                      LevelCase{"StraightToFive", {"5"}, 5, {1, 1, 1, 14}},
                      LevelCase{"NeverBack", {"4", "2", "3"}, 4, {1, 1, 13, 1}},
                      // In both the level 2 and level 4 lists: level 2 decides and fails at level 3.
                      LevelCase{"EarlierListDecides", {"3", "24"}, 3, {1, 12, 1, 1}},
                      LevelCase{"EarlierListDecidesFromOne", {"24"}, 2, {11, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(CameraController, AttachingAListedCellShowsTheWiderView) {
    RaftScene raft(CentreOnly());
    raft.Frames(2);
    ASSERT_EQ(raft.brain->activeVirtualCamera(), raft.levelCameras[0]);
    raft.camera->AddToLevel2("6");  // the cell right of the centre is "Raft 6"
    // The test never calls CheckIfCameraNeedsToMove itself; attaching the piece to the right edge
    // of the centre cell has to pass the number on to the camera.
    raft.MoveTo(raft.pieces[0][0]->gameObject(), raft.EdgePoint(4, {0, 1}));
    EXPECT_EQ(raft.camera->currentCameraLevel, 2);
    EXPECT_EQ(raft.levelCameras[1]->priority(), 11);
    EXPECT_EQ(raft.brain->activeVirtualCamera(), raft.levelCameras[1]);
}

// The fight's priority of 20 beats even the level 5 view's 14, and the idle 5 falls below it
// again, so the raft's own view returns.
TEST(CameraController, BattleViewOutranksEveryLevelViewOnlyDuringTheFight) {
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    raft.camera->level5 = {"5"};
    raft.camera->CheckIfCameraNeedsToMove("5");
    raft.camera->TurnOnBattleCamera();
    raft.Frames(1);
    EXPECT_EQ(raft.battleCamera->priority(), 20);
    EXPECT_EQ(raft.brain->activeVirtualCamera(), raft.battleCamera);
    raft.camera->TurnOffBattleCamera();
    raft.Frames(1);
    EXPECT_EQ(raft.battleCamera->priority(), 5);
    EXPECT_EQ(raft.brain->activeVirtualCamera(), raft.levelCameras[4]);
}

TEST(CameraController, BattleViewStandsOffAsFarAsTheLevelItStartsAtAsks) {
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    const glm::vec3 asSet = raft.battleCamera->followOffset();
    // The entry for a level sits at level minus 1, so (5, 8, 0) serves level 1 and (20, 30, 0)
    // level 5. A zero vector stands for no offset.
    raft.camera->battleOffsets = {glm::vec3(5, 8, 0), glm::vec3(0), glm::vec3(0), glm::vec3(0), glm::vec3(20, 30, 0)};
    raft.camera->TurnOnBattleCamera();
    EXPECT_EQ(raft.battleCamera->followOffset(), glm::vec3(5, 8, 0)) << "a fight at the start's view";
    raft.camera->TurnOffBattleCamera();
    raft.camera->CheckIfCameraNeedsToMove("unlisted");
    // Set directly, since only the choice of offset is tested here; level 2 has a zero entry.
    raft.camera->currentCameraLevel = 2;
    // Puts the view's own offset back after the first fight, so that the next check can tell
    // whether it was left alone.
    raft.battleCamera->SetFollowOffset(asSet);
    raft.camera->TurnOnBattleCamera();
    EXPECT_EQ(raft.battleCamera->followOffset(), asSet) << "a level without an offset keeps the view's own";
    raft.camera->TurnOffBattleCamera();
    raft.camera->level5 = {"5"};
    raft.camera->CheckIfCameraNeedsToMove("5");
    raft.camera->TurnOnBattleCamera();
    EXPECT_EQ(raft.battleCamera->followOffset(), glm::vec3(20, 30, 0)) << "a fight of the grown raft";
    EXPECT_EQ(raft.battleCamera->priority(), 20);
}

// The level 1 view must rank above the idle battle view's 5, yet give way to the level 2 view's
// 11.
TEST(CameraController, StartingViewOutranksTheIdleBattleView) {
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    raft.camera->TurnOffBattleCamera();
    raft.Frames(1);
    EXPECT_EQ(raft.brain->activeVirtualCamera(), raft.levelCameras[0]);
}

}  // namespace
