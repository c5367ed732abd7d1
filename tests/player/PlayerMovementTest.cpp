// Steering the raft: joystick to world velocity with the fan boost, the motion sound, and holding
// the raft still for a fight.
#include <gtest/gtest.h>

#include "fixtures/RaftTemplate.h"

namespace {

using raft_test::CentreOnly;
using raft_test::Piece;
using raft_test::RaftScene;

// The stick's vertical axis drives world x with its sign flipped, and its horizontal axis drives
// world z: up (0, 1) gives negative x, right (1, 0) gives positive z. A centred stick means zero
// velocity and a muted sound, with or without fans.
struct SteerCase {
    const char* name;
    int fans, fanLevel;
    glm::vec2 stick;  // horizontal, vertical
    glm::vec3 velocity;
    bool muted;
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class Steering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(Steering, StickMapsToWorldVelocityWithTheFanBoost) {
    const SteerCase& c = GetParam();
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    // The level goes in before the refresh, so that the speed for this fan count is worked out
    // with it.
    raft.movement->SetupFanLevel(c.fanLevel);
    raft.movement->RefreshSpeed(c.fans);
    raft.joystick->SetInput(c.stick);
    raft.Settle();
    const glm::vec3 v = raft.body->velocity();
    EXPECT_FLOAT_EQ(v.x, c.velocity.x);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, c.velocity.z);
    EXPECT_EQ(raft.moveAudio->mute(), c.muted);
}

// The speeds fit 3 + 0.1 × fans × (level + 1): two fans at level 1 give 3.4, one fan at level 0
// gives 3.1. The last stick has length 1, so its row is the full 3.1 split into 2.48 on x and
// -1.86 on z.
INSTANTIATE_TEST_SUITE_P(
    Cases, Steering,
    ::testing::Values(SteerCase{"AtRest", 0, 0, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
                      SteerCase{"AtRestWithFans", 3, 2, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
                      SteerCase{"UpGoesToMinusX", 0, 0, {0.0f, 1.0f}, {-3.0f, 0.0f, 0.0f}, false},
                      SteerCase{"UpTwoFansLevelOne", 2, 1, {0.0f, 1.0f}, {-3.4f, 0.0f, 0.0f}, false},
                      SteerCase{"RightTwoFansLevelOne", 2, 1, {1.0f, 0.0f}, {0.0f, 0.0f, 3.4f}, false},
                      SteerCase{"DownLeft", 1, 0, {-0.6f, -0.8f}, {0.8f * 3.1f, 0.0f, -0.6f * 3.1f}, false}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

TEST(PlayerMovement, FanPiecesRaiseTheSpeedAsTheyAttach) {
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    raft.movement->SetupFanLevel(1);
    // The fans join on opposite sides of cell 4, so here the count comes from attaching pieces and
    // not from a direct RefreshSpeed call.
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Fan)][0]->gameObject(), raft.EdgePoint(4, {0, 1}));
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Fan)][1]->gameObject(), raft.EdgePoint(4, {0, -1}));
    ASSERT_EQ(raft.movement->numberOfFans, 2);
    raft.joystick->SetInput({0.0f, 1.0f});
    raft.Settle();
    EXPECT_FLOAT_EQ(raft.body->velocity().x, -3.4f);
}

TEST(PlayerMovement, RaftTravelsWithTheStick) {
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    raft.joystick->SetInput({0.0f, 1.0f});
    // The run need not end exactly on a fixed step. The tolerance of 0.07 below is a little over
    // 0.02 s of travel at this speed.
    raft.fixture().Seconds(1.0);
    // About a second of fixed steps at 3 units a second toward -x.
    EXPECT_NEAR(raft.root->transform().position().x, -3.0f, 0.07f);
    EXPECT_NEAR(raft.root->transform().position().z, 0.0f, 1e-6f);
}

TEST(PlayerMovement, StoppedRaftStaysStillUntilItContinues) {
    RaftScene raft(CentreOnly());
    raft.Frames(1);
    raft.joystick->SetInput({1.0f, 0.0f});
    raft.Settle();
    ASSERT_GT(raft.body->velocity().z, 0.0f);

    // The stick stays pushed to the right from here on: the hold has to win over live input, and
    // ContinueMoving has to bring back 3 on z without a new SetInput.
    raft.movement->StopMoving();
    const glm::vec3 held = raft.root->transform().position();
    raft.fixture().Seconds(0.5);
    EXPECT_EQ(raft.body->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(raft.body->isKinematic());
    EXPECT_EQ(raft.root->transform().position(), held);
    EXPECT_TRUE(raft.moveAudio->mute());

    raft.movement->ContinueMoving();
    raft.Settle();
    EXPECT_FALSE(raft.body->isKinematic());
    EXPECT_FLOAT_EQ(raft.body->velocity().z, 3.0f);
    EXPECT_FALSE(raft.moveAudio->mute());
    EXPECT_GT(raft.root->transform().position().z, held.z);
}

}  // namespace
