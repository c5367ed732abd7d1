// Crew members as their cells drive them: the character shown, firing and ceasing fire,
// wandering pauses, death and the clean slate of a revived slot.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "fixtures/RaftTemplate.h"

namespace {

using raft_test::Piece;
using raft_test::RaftLayout;
using raft_test::RaftScene;

// A small stand-alone controller with one trigger per state: StartFiring leads to Firing,
// StopFiring to Idle and GoToDie to Dead. The tests can therefore tell from the state's name which
// trigger a unit has set. Dead does not loop, unlike the other two.
std::shared_ptr<const engine::AnimatorController> CrewController() {
    engine::AnimatorControllerDesc d;
    d.name = "Crew";
    d.defaultState = "Idle";
    d.states = {
        {"Idle", 1.0f, true, 1.0f, {}}, {"Firing", 0.5f, true, 1.0f, {}}, {"Dead", 1.0f, false, 1.0f, {}}};
    d.transitions = {{"", "Firing", "StartFiring", {}, false, false},
                     {"", "Idle", "StopFiring", {}, false, false},
                     {"", "Dead", "GoToDie", {}, false, false}};
    d.floats = {{"Velocity", 0.0f}};
    engine::Log log;
    return engine::AnimatorController::Create(std::move(d), log);
}

// Two crew on cell 4 take its slots 0 and 1 and leave the others empty. Cell 5 is on the water
// without crew.
RaftLayout Plan() {
    RaftLayout setup;
    setup.cells = raft_test::Grid(3, 3);
    setup.active = {4, 5};
    setup.crew = {{4, 2}};
    setup.crewAnimator = CrewController();
    return setup;
}

class CrewUnit : public ::testing::Test {
protected:
    CrewUnit()
        : raft(Plan(), [this](RaftScene&, engine::Scene& s) {
              enemy = &s.CreateObject("Enemy").transform();
              // The target sits 3 units up, so a unit that aimed along the full direction would
              // tilt. The aim test compares with the direction flattened onto the water.
              enemy->SetPosition({4.0f, 3.0f, 4.0f});
          }) {}
    Unit& UnitOf(engine::GameObject* slot) { return *slot->GetComponent<Unit>(); }
    // This has to stay declared before the raft. Members are initialised in order of declaration,
    // and the raft's set-up callback fills this pointer; declared after the raft, it would be
    // reset to null once the callback had run.
    engine::Transform* enemy = nullptr;
    RaftScene raft;
};

TEST_F(CrewUnit, KindOneShowsTheFirstCharacterAndAnyOtherTheSecond) {
    raft.Frames(1);
    Unit& unit = UnitOf(raft.cell(4).slots[3]);
    // Going back to 1 at the end shows that the choice can be reversed, and 7 shows that any kind
    // other than 1 falls to the second character.
    for (int kind : {1, 2, 7, 1}) {
        unit.TurnOnCharacter(kind);
        EXPECT_EQ(unit.character1->activeSelf(), kind == 1);
        EXPECT_EQ(unit.character2->activeSelf(), kind != 1);
        EXPECT_EQ(unit.GetCharacter(), kind == 1 ? unit.character1 : unit.character2);
    }
}

TEST_F(CrewUnit, FiringDuringARestCancelsTheWalkAndFacesTheTarget) {
    raft.Frames(1);
    Unit& unit = UnitOf(raft.cell(4).slots[0]);
    // A fresh spot was just picked: the walk starts after the half-second rest.
    unit.shouldStartMoving = false;
    unit.GetNewMovementPoint();
    ASSERT_TRUE(unit.IsInvoking("StartMoving"));

    raft.cell(4).part->MakeUnitsStartFiring(*enemy);
    const glm::vec3 at = unit.transform().position();
    // One second is longer than the half-second rest, so a StartMoving call left pending would
    // have fired by now and moved the unit.
    raft.fixture().Seconds(1.0);

    EXPECT_FALSE(unit.shouldStartMoving);
    EXPECT_EQ(unit.transform().position(), at);
    EXPECT_TRUE(unit.m_animator->IsInState("Firing"));
    const glm::vec3 toEnemy =
        glm::normalize(glm::vec3(enemy->position().x - at.x, 0.0f, enemy->position().z - at.z));
    // Both vectors have length 1, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(unit.transform().forward(), toEnemy), 1.0f, 1e-4f);
}

TEST_F(CrewUnit, CeasingFireTurnsBackAndWalksOn) {
    raft.Frames(1);
    Unit& unit = UnitOf(raft.cell(4).slots[0]);
    const glm::quat before = unit.transform().rotation();
    raft.cell(4).part->MakeUnitsStartFiring(*enemy);
    raft.Frames(5);
    raft.cell(4).part->MakeUnitsStopFiring();
    // The rotation is back as soon as the call returns, so no frame runs before this check. The
    // animator needs the next frame to act on its trigger.
    EXPECT_EQ(unit.transform().rotation(), before);
    raft.Frames(1);
    EXPECT_TRUE(unit.m_animator->IsInState("Idle"));
    // The walk resumes after the rest: within a few seconds the unit has moved.
    const glm::vec3 at = unit.transform().position();
    raft.fixture().Seconds(3.0);
    EXPECT_NE(unit.transform().position(), at);
}

TEST_F(CrewUnit, CeasingFireWithoutHavingAimedKeepsTheRotation) {
    raft.Frames(1);
    Unit& unit = UnitOf(raft.cell(4).slots[1]);
    // A turn of 30 degrees makes a wrong restore visible: this unit never aimed and so has no
    // saved rotation to go back to.
    unit.transform().SetRotation(engine::Transform::EulerToQuat({0.0f, 30.0f, 0.0f}));
    const glm::quat turned = unit.transform().rotation();
    unit.StopFiring();
    EXPECT_EQ(unit.transform().rotation(), turned);
}

TEST_F(CrewUnit, OnlyOccupiedSlotsFireIncludingExtraSlots) {
    raft.Frames(1);
    // A tower cell joins with its extra slots; crew fill the centre, then spill onto it.
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Tower)][0]->gameObject(), raft.EdgePoint(4, {0, -1}));
    raft_test::Cell& tower = raft.cell(3);
    ASSERT_EQ(tower.part->units.size(), 8u);
    // Switching a slot on is what makes it occupied. The four ordinary slots and the first extra
    // one are on, so indices 0 to 4 must aim and 5 to 7 must not.
    for (int i = 0; i < 4; ++i) tower.part->units[static_cast<std::size_t>(i)]->SetActive(true);
    tower.part->units[4]->SetActive(true);  // the first extra slot
    tower.part->MakeUnitsStartFiring(*enemy);
    raft.Frames(1);
    for (std::size_t i = 0; i < tower.part->units.size(); ++i) {
        const Unit& unit = UnitOf(tower.part->units[i]);
        // A real rotation is a quaternion of length 1, so four zeros can only mean that the unit
        // has never saved one, that is, never aimed.
        const glm::quat& saved = unit.originalRotation;
        const bool aimed = saved.x != 0.0f || saved.y != 0.0f || saved.z != 0.0f || saved.w != 0.0f;
        EXPECT_EQ(aimed, i < 5) << "slot " << i;
    }
}

TEST_F(CrewUnit, DeathIsClearedWhenTheSlotComesBack) {
    raft.Frames(1);
    engine::GameObject& slot = *raft.cell(4).slots[0];
    Unit& unit = UnitOf(&slot);
    unit.StopFiringAfterDeath();
    unit.Die();
    raft.Frames(1);
    EXPECT_TRUE(unit.Died());
    EXPECT_TRUE(unit.m_animator->IsInState("Dead"));
    // Switching the slot off and on again is the whole revival: it clears the death and schedules
    // the walk anew, with no separate reset call.
    slot.SetActive(false);
    slot.SetActive(true);
    EXPECT_FALSE(unit.Died());
    EXPECT_TRUE(unit.IsInvoking("StartMoving"));
    // A second death of the same slot works the same way.
    unit.Die();
    raft.Frames(1);
    EXPECT_TRUE(unit.Died());
    EXPECT_TRUE(unit.m_animator->IsInState("Dead"));
}

TEST_F(CrewUnit, BelongsToTheRaftFourLevelsUp) {
    raft.Frames(1);
    Unit& unit = UnitOf(raft.cell(4).slots[0]);
    EXPECT_EQ(unit.player, raft.player);
    // The unit passes the new object to the player it found above itself, so the list checked here
    // belongs to the raft and not to the unit.
    unit.CreatedNewUnit(raft.units[0]->gameObject());
    EXPECT_EQ(raft.player->createdUnits, std::vector<engine::GameObject*>{&raft.units[0]->gameObject()});
}

}  // namespace
