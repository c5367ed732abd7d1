// Every one-pass assembly tool: the first enabling of its object runs the pass and switches the
// tool off; enabling the object again, or the tool itself, leaves the template as it was; with an
// empty list the tool only switches itself off.
#include <gtest/gtest.h>

#include "assembly/AssemblyWorld.h"
#include "assembly/BlueTurretCreator.h"
#include "assembly/CameraSetup.h"
#include "assembly/ExtraUnitsCreator.h"
#include "assembly/FanCreator.h"
#include "assembly/MagnetCreator.h"
#include "assembly/MagnetMaterialSetter.h"
#include "assembly/MaterialChanger.h"
#include "assembly/NewUnitCreator.h"
#include "assembly/OutlineCreator.h"
#include "assembly/ParticleCreator.h"
#include "assembly/RaftCreator.h"
#include "assembly/RedTurretCreator.h"
#include "assembly/SplashPlacer.h"
#include "assembly/TentCreator.h"
#include "assembly/TowerCreator.h"
#include "assembly/UnitSetupCreator.h"

namespace {

using assembly_test::AssemblyWorld;

// One row of the table behind the OnePass tests. The component that install returns is kept as
// w.tool and is the one the tests watch, so a row that also adds a helper tool must return the
// tool under test.
struct Tool {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    /// Adds the tool to `object`; with `filled` its lists name the world's cells.
    std::function<engine::Component&(AssemblyWorld&, engine::GameObject&, bool filled)> install;
};

// T is deduced from the list passed in, so one helper serves lists of RaftPart, EnemyRaftPart and
// GameObject pointers.
template <class T>
std::vector<T> If(bool filled, std::vector<T> v) {
    return filled ? v : std::vector<T>{};
}

// Fingerprint prints materials by name, or "none" for an empty entry, so a new material shows as a
// change when its name differs from the one it replaces.
auto Material(const char* name) {
    return std::make_shared<engine::Material>(name);
}

// A new row needs a filled setup that changes something Fingerprint prints, because the first test
// demands a difference. Templates and other references stay set when filled is false, so the tool
// meets an empty list and not a missing template.
const Tool kTools[] = {
    {"RaftCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<RaftCreator>();
         t.originalRaft = w.templates.cell;
         t.parent = &assembly_test::Make(o.scene(), "Grid", nullptr).transform();
         t.numberOfRows = 2;
         // This tool has no list, so zero columns stand for the empty case. Filled, 2 rows and 4
         // columns give 2 × 3 = 6 copies, since an even column count yields one cell fewer per
         // row.
         t.numberOfColumns = filled ? 4 : 0;
         return t;
     }},
    {"MagnetCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<MagnetCreator>();
         t.rafts = If(filled, w.cells);
         t.magnetTemplate = w.templates.magnet;
         return t;
     }},
    {"FanCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<FanCreator>();
         t.rafts = If(filled, w.cells);
         t.joystick = w.joystick;
         return t;
     }},
    {"TentCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<TentCreator>();
         t.rafts = If(filled, w.CellObjects());
         t.tentTemplate = w.templates.tent;
         return t;
     }},
    {"TowerCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<TowerCreator>();
         t.rafts = If(filled, w.CellObjects());
         t.towerTemplate = w.templates.tower;
         return t;
     }},
    {"RedTurretCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<RedTurretCreator>();
         t.rafts = If(filled, w.cells);
         t.redTurretTemplate = w.templates.redTurret;
         t.redTurretProjectilePool = w.templates.redPool;
         return t;
     }},
    {"BlueTurretCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<BlueTurretCreator>();
         t.rafts = If(filled, w.cells);
         return t;
     }},
    {"ExtraUnitsCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<ExtraUnitsCreator>();
         t.rafts = If(filled, w.cells);
         t.extraUnitsTemplate = w.templates.extraUnits;
         return t;
     }},
    {"NewUnitCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<NewUnitCreator>();
         t.rafts = If(filled, w.cells);
         t.characterTemplate = w.templates.character;
         return t;
     }},
    {"UnitSetupCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<UnitSetupCreator>();
         // The list holds units, not cells, so it is gathered from the first cell's four slots,
         // whose pace Fingerprint prints.
         if (filled)
             for (engine::GameObject* slot : w.cells[0]->GetUnits())
                 t.units.push_back(slot->GetComponent<Unit>());
         return t;
     }},
    {"ParticleCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<ParticleCreator>();
         t.parts = If(filled, w.enemyCells);
         t.bottomLeftParticleTemplate = w.templates.corners[0];
         t.bottomRightParticleTemplate = w.templates.corners[1];
         t.upLeftParticleTemplate = w.templates.corners[2];
         t.upRightParticleTemplate = w.templates.corners[3];
         return t;
     }},
    {"SplashPlacer",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<SplashPlacer>();
         t.raftParts = If(filled, w.CellObjects());
         t.splashTemplate = w.templates.splash;
         return t;
     }},
    {"OutlineCreator",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<OutlineCreator>();
         t.rafts = If(filled, w.CellObjects());
         t.newMaterials = {Material("Outline")};
         return t;
     }},
    {"MaterialChanger",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<MaterialChanger>();
         t.rafts = If(filled, w.enemyCells);
         // Assigning a one-entry list replaces the three empty entries a new MaterialChanger
         // starts with; the engine and propeller lists go from two entries to one in the same way.
         t.newBaseMaterials = {Material("Base")};
         t.newEngineMaterials = {Material("Engine")};
         t.newProppelerMaterials = {Material("Propeller")};
         return t;
     }},
    {"MagnetMaterialSetter",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& magnets = o.AddComponent<MagnetCreator>();  // the magnets to paint, made while building
         magnets.rafts = w.cells;
         magnets.magnetTemplate = w.templates.magnet;
         // Making the magnets during the build puts them in the text taken before Enable, so they
         // cannot pass for the setter's work. They are made in the empty case too, where just the
         // setter's own list is left empty.
         magnets.SetupMagnets();
         auto& t = o.AddComponent<MagnetMaterialSetter>();
         if (filled)
             for (RaftPart* c : w.cells) t.rafts.push_back(&c->transform());
         t.component1Materials = {Material("Ring")};
         t.component2Materials = {Material("Core")};
         return t;
     }},
    {"CameraSetup",
     [](AssemblyWorld& w, engine::GameObject& o, bool filled) -> engine::Component& {
         auto& t = o.AddComponent<CameraSetup>();
         // Fingerprint prints the sizes of the camera control's level lists, not their cells, so
         // filling one level is enough for a visible change.
         t.level2 = If(filled, w.CellObjects());
         t.camControler = w.cameraControl;
         return t;
     }},
};

class OnePass : public ::testing::TestWithParam<Tool> {};

// Compares the scene's text before the pass, after it, and after each further attempt to start it.
// The object is off whenever a text is taken, because Fingerprint prints activity and the Tool
// line would otherwise differ by itself.
TEST_P(OnePass, RunsOnceWhenFirstEnabledThenStaysOff) {
    const Tool& tool = GetParam();
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        return tool.install(world, o, true);
    });
    const std::string before = w.Fingerprint();
    w.Enable();
    EXPECT_FALSE(w.tool->enabled()) << "the tool switches itself off, not its object";
    EXPECT_TRUE(w.toolObject->activeSelf());
    w.Disable();
    const std::string once = w.Fingerprint();
    EXPECT_NE(once, before) << "the pass changed the template";

    w.Enable();
    // Frames run while the object is on, so that work put off to a later frame would show in the
    // text as well.
    w.Frames(2);
    w.Disable();
    EXPECT_EQ(w.Fingerprint(), once) << "a second enabling of the object";
    w.Enable();
    // The object is already active here, and the switch is on the component. The enabled flag
    // alone cannot stop a second pass, since this call sets it: the tool has to remember that it
    // ran, and switch itself off again.
    w.tool->SetEnabled(true);
    EXPECT_FALSE(w.tool->enabled());
    w.Disable();
    EXPECT_EQ(w.Fingerprint(), once) << "enabling the tool itself again";
    EXPECT_FALSE(w.log().Contains("lacks")) << "the world has everything the tool needs";
}

TEST_P(OnePass, WithAnEmptyListOnlySwitchesItselfOff) {
    const Tool& tool = GetParam();
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        return tool.install(world, o, false);
    });
    const std::string before = w.Fingerprint();
    w.Enable();
    // Checked apart from the text because Fingerprint does not print whether a component is
    // enabled.
    EXPECT_FALSE(w.tool->enabled());
    w.Disable();
    EXPECT_EQ(w.Fingerprint(), before);
}

// The AssemblyTools prefix keeps these tests in a suite apart from the plain TEST(OnePass, ...)
// cases below, which use a different fixture class. A full name reads
// AssemblyTools/OnePass.RunsOnceWhenFirstEnabledThenStaysOff/FanCreator.
INSTANTIATE_TEST_SUITE_P(AssemblyTools, OnePass, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<Tool>& info) {
                             return std::string(info.param.name);
                         });

// The tools are built as plain objects outside a scene, so the values seen are the constructors'
// defaults and no pass has touched them.
TEST(OnePass, NewToolsHoldEmptyListsAndTheirMaterialSlots) {
    EXPECT_TRUE(MagnetCreator().rafts.empty());
    EXPECT_TRUE(TentCreator().rafts.empty());
    EXPECT_TRUE(ParticleCreator().parts.empty());
    EXPECT_TRUE(SplashPlacer().raftParts.empty());
    EXPECT_TRUE(UnitSetupCreator().units.empty());
    EXPECT_TRUE(CameraSetup().level3.empty());
    const RaftCreator grid;
    EXPECT_FLOAT_EQ(grid.distance, 0.692f);
    EXPECT_EQ(grid.numberOfRows, 20);
    EXPECT_EQ(grid.numberOfColumns, 20);
    // Material lists come with empty entries, as many as the meshes they are meant for.
    EXPECT_EQ(OutlineCreator().newMaterials.size(), 1u);
    const MaterialChanger fans;
    EXPECT_EQ(fans.newBaseMaterials.size(), 3u);
    EXPECT_EQ(fans.newEngineMaterials.size(), 2u);
    EXPECT_EQ(fans.newProppelerMaterials.size(), 2u);
    const MagnetMaterialSetter magnets;
    EXPECT_EQ(magnets.component1Materials.size(), 3u);
    EXPECT_EQ(magnets.component2Materials.size(), 5u);
}

TEST(OnePass, ScenesBuiltWithTheToolAlreadyRunCarryItsWorkNotASecondPass) {
    // A builder runs the pass itself while building; the tool is off by the time the scene wakes.
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<MagnetCreator>();
        t.rafts = world.cells;
        t.magnetTemplate = world.templates.magnet;
        t.SetupMagnets();
        return t;
    });
    w.Enable();
    for (RaftPart* cell : w.cells) {
        int magnets = 0;
        // Adds 1 for each direct child called Magnet; a second pass started by Enable would bring
        // the count to 2.
        for (engine::GameObject* child : cell->gameObject().children()) magnets += child->name() == "Magnet";
        EXPECT_EQ(magnets, 1) << cell->gameObject().name();
    }
}

TEST(OnePass, ACopyOfAToolThatRanDoesNotRunAgain) {
    // Enemy rafts are copies of one assembled template: the copies carry the work, not the tool's pass.
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<MagnetCreator>();
        t.rafts = world.cells;
        t.magnetTemplate = world.templates.magnet;
        return t;
    });
    w.Enable();
    // The source object is active and its tool already off at this point, so the copy must start
    // with its tool off as well.
    engine::GameObject& copy = w.scene().Instantiate(*w.toolObject);
    EXPECT_FALSE(copy.GetComponent<MagnetCreator>()->enabled());
    copy.SetActive(false);
    copy.SetActive(true);
    // Setting the flag by hand must not start a pass either, so the copy has to carry the fact
    // that the pass ran, not just a cleared flag.
    copy.GetComponent<MagnetCreator>()->SetEnabled(true);
    for (RaftPart* cell : w.cells) {
        int magnets = 0;
        for (engine::GameObject* child : cell->gameObject().children()) magnets += child->name() == "Magnet";
        EXPECT_EQ(magnets, 1) << cell->gameObject().name();
    }
}

}  // namespace
