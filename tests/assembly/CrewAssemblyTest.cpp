// Crew assembly: the extra slots a tower or tent brings, the second crew figure in every slot, and
// the crew's pace.
#include <gtest/gtest.h>

#include "assembly/AssemblyWorld.h"
#include "assembly/ExtraUnitsCreator.h"
#include "assembly/NewUnitCreator.h"
#include "assembly/UnitSetupCreator.h"
#include "engine/Rigidbody.h"

namespace {

using assembly_test::AssemblyWorld;

// Compares the pace fields with the values expected from both ExtraUnitsCreator and
// UnitSetupCreator, so the two tools must agree on one set of numbers. Template crew start with a
// refreshRate of 1, not 0.01, so a unit that a pass missed fails here.
void ExpectCrewPace(const Unit& unit) {
    EXPECT_FLOAT_EQ(unit.refreshRate, 0.01f);
    EXPECT_FLOAT_EQ(unit.startDelay, 2.0f);
    EXPECT_FLOAT_EQ(unit.speed, 0.01f);
}

// The builder lambda runs inside AssemblyWorld's constructor, before w is ready, so it reads cells
// and templates through its world argument. It just fills the tool's fields; the pass runs at
// Enable.
TEST(ExtraUnitsCreator, ThreeCrewMembersBecomeTheCellsExtraSlotsInChildOrder) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<ExtraUnitsCreator>();
        t.rafts = world.cells;
        t.extraUnitsTemplate = world.templates.extraUnits;  // three crew members
        return t;
    });
    w.Enable();
    for (RaftPart* cell : w.cells) {
        SCOPED_TRACE(cell->gameObject().name());
        engine::GameObject* group = cell->gameObject().FindChild("Extra Units");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->transform().localPosition(), glm::vec3(0.0f)) << "at the cell's origin";
        ASSERT_EQ(cell->GetExtraUnits().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* slot = cell->GetExtraUnits()[static_cast<std::size_t>(i)];
            // Slot order has to follow child order, while names count from 1: index 0 is the
            // group's first child and is called Extra Unit 1.
            EXPECT_EQ(slot, &group->GetChild(i));
            EXPECT_EQ(slot->name(), "Extra Unit " + std::to_string(i + 1));
            const Unit& unit = *slot->GetComponent<Unit>();
            ExpectCrewPace(unit);
            EXPECT_EQ(unit.raftParent, cell) << "walks on its own cell";
            ASSERT_NE(unit.m_rigidbody, nullptr);
            EXPECT_TRUE(unit.m_rigidbody->isKinematic());
        }
        EXPECT_EQ(cell->GetUnits().size(), 4u)
            << "extra slots join the crew only when the cell becomes a tower or tent";
    }
    // A pace written to the shared template instead of its copies would show here as 0.01.
    const Unit& original = *w.templates.extraUnits->GetChild(0).GetComponent<Unit>();
    EXPECT_FLOAT_EQ(original.refreshRate, 1.0f) << "the template's crew keep their pace";
    EXPECT_EQ(w.templates.extraUnits->name(), "Extra Crew Template");
}

TEST(ExtraUnitsCreator, ExtraSlotsJoinTheCrewWhenTheCellBecomesATent) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<ExtraUnitsCreator>();
        t.rafts = {world.cells[1]};
        t.extraUnitsTemplate = world.templates.extraUnits;
        return t;
    });
    w.Enable();
    RaftPart& cell = *w.cells[1];
    // Taken as a copy before AddExtraUnits, so the comparison does not depend on what that call
    // does to the cell's own list.
    const std::vector<engine::GameObject*> extra = cell.GetExtraUnits();
    cell.AddExtraUnits();
    // Four slots plus three extra make seven. Stopping on another size also keeps begin() + 4
    // valid in the next check, which wants the extra slots last and in their old order.
    ASSERT_EQ(cell.GetUnits().size(), 7u);
    EXPECT_EQ(std::vector<engine::GameObject*>(cell.GetUnits().begin() + 4, cell.GetUnits().end()), extra);
}

TEST(NewUnitCreator, EverySlotAndExtraSlotGetsOneMoreFigureNamedCharacter2) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& extra = o.AddComponent<ExtraUnitsCreator>();  // the extra slots, made while building
        extra.rafts = world.cells;
        extra.extraUnitsTemplate = world.templates.extraUnits;
        // Running this tool by hand during the build puts the extra slots into the counts taken
        // before Enable, so one more figure per slot is the difference left to check.
        extra.GoThroughRafts();
        auto& t = o.AddComponent<NewUnitCreator>();
        t.rafts = {world.cells[0], world.cells[2]};
        t.characterTemplate = world.templates.character;
        return t;
    });
    // Flattens crew slots, then extra slots, into one list of child counts. The check loop below
    // walks the slots in the same order, so its index i matches: 0 to 3 are crew, 4 to 6 extra.
    auto childCounts = [&](RaftPart* cell) {
        std::vector<int> counts;
        for (const auto* slots : {&cell->GetUnits(), &cell->GetExtraUnits()})
            for (const engine::GameObject* slot : *slots) counts.push_back(slot->childCount());
        return counts;
    };
    std::vector<std::vector<int>> before;
    for (RaftPart* cell : w.cells) before.push_back(childCounts(cell));
    w.Enable();

    for (std::size_t c : {0u, 2u}) {
        RaftPart* cell = w.cells[c];
        SCOPED_TRACE(cell->gameObject().name());
        std::size_t i = 0;
        for (const auto* slots : {&cell->GetUnits(), &cell->GetExtraUnits()}) {
            for (engine::GameObject* slot : *slots) {
                ASSERT_EQ(slot->childCount(), before[c][i++] + 1);
                engine::GameObject& figure = slot->GetChild(slot->childCount() - 1);
                EXPECT_EQ(figure.name(), "Character2");
                EXPECT_EQ(figure.childCount(), 1) << "a copy of the figure template";
                EXPECT_EQ(slot->GetComponent<Unit>()->GetCharacter2(), &figure);
            }
        }
        // Empty slot lists would let the loops above pass with nothing tested, so the number of
        // slots visited is checked too.
        EXPECT_EQ(i, 7u);
    }
    EXPECT_EQ(childCounts(w.cells[1]), before[1]) << "a cell not listed";
}

TEST(NewUnitCreator, CrewOfTheSecondKindShowTheNewFigure) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<NewUnitCreator>();
        t.rafts = world.cells;
        t.characterTemplate = world.templates.character;
        return t;
    });
    w.Enable();
    engine::GameObject& slot = *w.cells[0]->GetUnits()[0];
    Unit& unit = *slot.GetComponent<Unit>();
    EXPECT_FALSE(slot.FindChild("Character2")->activeSelf())
        << "hidden until a crew member of its kind comes";
    // activeInHierarchy also needs the slot itself to be on, so the slot is switched on before a
    // kind is chosen.
    slot.SetActive(true);
    unit.TurnOnCharacter(2);
    EXPECT_TRUE(slot.FindChild("Character2")->activeInHierarchy());
    EXPECT_FALSE(slot.FindChild("Character1")->activeSelf());
    unit.TurnOnCharacter(1);
    EXPECT_FALSE(slot.FindChild("Character2")->activeSelf());
}

TEST(NewUnitCreator, ASlotWithItsOwnSecondCharacterKeepsIt) {
    engine::GameObject* own = nullptr;
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        engine::GameObject& slot = *world.cells[0]->GetUnits()[1];
        // Being a child called Character2 and being the Unit's second character are separate
        // facts, so both are set up. A slot left alone ends with three children, this one among
        // them; another figure would make four.
        own = &assembly_test::Make(o.scene(), "Character2", &slot);
        slot.GetComponent<Unit>()->SetupCharacter2(own);
        auto& t = o.AddComponent<NewUnitCreator>();
        t.rafts = {world.cells[0]};
        t.characterTemplate = world.templates.character;
        return t;
    });
    w.Enable();
    engine::GameObject& slot = *w.cells[0]->GetUnits()[1];
    EXPECT_EQ(slot.childCount(), 3);
    EXPECT_EQ(slot.GetComponent<Unit>()->GetCharacter2(), own);
}

TEST(UnitSetupCreator, ListedCrewTakeTheCrewsPace) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<UnitSetupCreator>();
        t.units = {world.cells[0]->GetUnits()[0]->GetComponent<Unit>(),
                   world.cells[2]->GetUnits()[3]->GetComponent<Unit>()};
        return t;
    });
    w.Enable();
    const Unit& first = *w.cells[0]->GetUnits()[0]->GetComponent<Unit>();
    ExpectCrewPace(first);
    // The tool was handed units but no cells, so the parent cell has to be found from the unit
    // itself.
    EXPECT_EQ(first.raftParent, w.cells[0]);
    ExpectCrewPace(*w.cells[2]->GetUnits()[3]->GetComponent<Unit>());
    const Unit& other = *w.cells[0]->GetUnits()[1]->GetComponent<Unit>();
    EXPECT_FLOAT_EQ(other.refreshRate, 1.0f) << "not listed";
    EXPECT_EQ(other.raftParent, nullptr);
}

}  // namespace
