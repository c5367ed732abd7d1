// The visual set-up tools: outline walls, fan and magnet paint, the camera's level lists and the
// unlocked entries of the raft objects screen.
#include <gtest/gtest.h>

#include "assembly/AssemblyWorld.h"
#include "assembly/CameraSetup.h"
#include "assembly/MagnetCreator.h"
#include "assembly/MagnetMaterialSetter.h"
#include "assembly/MaterialChanger.h"
#include "assembly/ObjectsController.h"
#include "assembly/OutlineCreator.h"

namespace {

using assembly_test::AssemblyWorld;
using Materials = std::vector<std::shared_ptr<engine::Material>>;

// The object must carry a MeshRenderer, as the result of the lookup is used unchecked. The
// returned reference belongs to that renderer and is valid only as long as it is.
const Materials& MaterialsOf(const engine::GameObject& o) {
    return o.GetComponent<engine::MeshRenderer>()->sharedMaterials();
}

// Each call makes a new material, even for a repeated name. Lists of shared pointers compare by
// address, so the equality checks below prove that the very same materials were handed over and
// not look-alikes.
auto Paint(const char* name) {
    return std::make_shared<engine::Material>(name);
}

TEST(OutlineCreator, RaisesAndPaintsTheFourWallsOfEveryListedCell) {
    const Materials outline = {Paint("Outline"), Paint("Rim")};
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<OutlineCreator>();
        t.rafts = {&world.cells[0]->gameObject(), &world.cells[1]->gameObject()};
        t.newMaterials = outline;
        // The walls of all cells are switched off first, the unlisted one included. The listed
        // cells can then show that the tool raises walls, and the third that it leaves others
        // alone.
        for (RaftPart* c : world.cells)
            for (engine::GameObject* wall : {c->leftFence, c->rightFence, c->frontFence, c->backFence})
                wall->SetActive(false);
        return t;
    });
    w.Enable();
    for (RaftPart* cell : {w.cells[0], w.cells[1]}) {
        SCOPED_TRACE(cell->gameObject().name());
        engine::GameObject& deck = cell->gameObject().GetChild(0);
        // The walls are reached by child index under the deck, so the order of the deck's children
        // is part of what the tool relies on.
        for (int i : assembly_test::kFenceChildren) {
            EXPECT_TRUE(deck.GetChild(i).activeSelf()) << deck.GetChild(i).name();
            EXPECT_EQ(MaterialsOf(deck.GetChild(i)), outline) << deck.GetChild(i).name();
        }
        EXPECT_TRUE(MaterialsOf(deck.GetChild(0)).empty()) << "child 0 is not a wall";
    }
    EXPECT_FALSE(w.cells[2]->leftFence->activeSelf()) << "a cell not listed";
    EXPECT_TRUE(MaterialsOf(*w.cells[2]->leftFence).empty());
    // Shared: a change to the material shows on every wall.
    outline[0]->SetColor(engine::Color::black());
    // The material was changed after the tool had run, so the wall can show black only if it holds
    // the same object and not a copy.
    EXPECT_EQ(MaterialsOf(*w.cells[1]->backFence)[0]->color().r, 0.0f);
}

TEST(MaterialChanger, PaintsTheBaseEngineAndPropellerOfEveryFan) {
    // The three lists hold different materials, so a tool that mixed up two parts would fail on
    // both of them.
    const Materials base = {Paint("Base 1"), Paint("Base 2"), Paint("Base 3")};
    const Materials motor = {Paint("Engine 1"), Paint("Engine 2")};
    const Materials propeller = {Paint("Propeller 1"), Paint("Propeller 2")};
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<MaterialChanger>();
        t.rafts = world.enemyCells;
        t.newBaseMaterials = base;
        t.newEngineMaterials = motor;
        t.newProppelerMaterials = propeller;
        return t;
    });
    w.Enable();
    for (EnemyRaftPart* cell : w.enemyCells) {
        engine::GameObject& fan = *cell->GetFan();
        EXPECT_EQ(MaterialsOf(*fan.Find("Base")), base);
        EXPECT_EQ(MaterialsOf(*fan.Find("Engine Mount/Engine")), motor);
        // The parts are nested, with the propeller below the engine, so the walk to it depends on
        // each level above being present.
        EXPECT_EQ(MaterialsOf(*fan.Find("Engine Mount/Engine/Propeller Mount/Propeller")), propeller);
        EXPECT_TRUE(MaterialsOf(cell->gameObject().GetChild(0)).empty()) << "the cell's own model";
    }
}

TEST(MaterialChanger, AFanMissingAPartIsPaintedAsFarAsItGoes) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<MaterialChanger>();
        t.rafts = world.enemyCells;
        t.newBaseMaterials = {Paint("Base")};
        // The first fan has no propeller mount.
        world.enemyCells[0]->GetFan()->Find("Engine Mount/Engine/Propeller Mount")->SetParent(nullptr);
        return t;
    });
    w.Enable();
    EXPECT_TRUE(w.log().Contains("MaterialChanger: \"Engine\" lacks child 0"));
    EXPECT_EQ(MaterialsOf(*w.enemyCells[0]->GetFan()->Find("Base"))[0]->name(), "Base");
    EXPECT_EQ(MaterialsOf(*w.enemyCells[1]->GetFan()->Find("Base"))[0]->name(), "Base") << "the next cell";
}

TEST(MagnetMaterialSetter, PaintsTheTwoPartsOfTheMagnetAtChildFour) {
    // The two lists differ in length, three against five, as well as in content, so swapped parts
    // cannot pass.
    const Materials ring = {Paint("Ring 1"), Paint("Ring 2"), Paint("Ring 3")};
    const Materials core = {Paint("Core 1"), Paint("Core 2"), Paint("Core 3"), Paint("Core 4"),
                            Paint("Core 5")};
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& magnets = o.AddComponent<MagnetCreator>();
        magnets.rafts = world.cells;
        magnets.magnetTemplate = world.templates.magnet;
        // SetupMagnets is called directly so that the magnets already stand at child 4 when the
        // setter is enabled.
        magnets.SetupMagnets();
        auto& t = o.AddComponent<MagnetMaterialSetter>();
        for (RaftPart* c : world.cells) t.rafts.push_back(&c->transform());
        t.component1Materials = ring;
        t.component2Materials = core;
        return t;
    });
    w.Enable();
    for (RaftPart* cell : w.cells) {
        EXPECT_EQ(MaterialsOf(cell->GetMagnet()->GetChild(0)), ring);
        EXPECT_EQ(MaterialsOf(cell->GetMagnet()->GetChild(1)), core);
    }
    // The magnets are copies made before painting, so paint on a cell's magnet must not reach back
    // to the template.
    EXPECT_TRUE(MaterialsOf(w.templates.magnet->GetChild(0)).empty()) << "the template keeps its look";
}

TEST(MagnetMaterialSetter, ACellWithoutAFifthChildIsReportedNotBroken) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<MagnetMaterialSetter>();
        // No magnet was made here, so the cell has just its own four children, 0 to 3, and the
        // lookup of child 4 fails.
        t.rafts = {&world.cells[0]->transform()};
        t.component1Materials = {Paint("Ring")};
        return t;
    });
    w.Enable();
    EXPECT_TRUE(w.log().Contains("MagnetMaterialSetter: \"Raft 1\" lacks child 4"));
    // The tool switches itself off even when a cell could not be painted. ObjectsController, in
    // contrast, stays on.
    EXPECT_FALSE(w.tool->enabled());
}

TEST(CameraSetup, PassesEachCellsNumberToItsLevel) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<CameraSetup>();
        world.cells[0]->gameObject().SetName("Raft 17");
        world.cells[1]->gameObject().SetName("Raft 3");
        world.cells[2]->gameObject().SetName("Raft 240");
        // The number is the second word of the name. "Raft 5 b" must give "5", so whatever follows
        // a second space is left out.
        engine::GameObject& twoSpaces = assembly_test::Make(o.scene(), "Raft 5 b", nullptr);
        t.level2 = {&world.cells[1]->gameObject(), &world.cells[2]->gameObject()};
        t.level3 = {&world.cells[0]->gameObject()};
        // Cell 1 is listed under level 2 and level 4, and its number must arrive in both.
        t.level4 = {&twoSpaces, &world.cells[1]->gameObject()};
        t.camControler = world.cameraControl;
        world.cameraControl->AddToLevel2("1");  // what the scene listed already stays first
        return t;
    });
    w.Enable();
    // Numbers are passed on as text and appended in list order without sorting: "1" was there
    // before, then "Raft 3" gives "3" and "Raft 240" gives "240".
    EXPECT_EQ(w.cameraControl->level2, (std::vector<std::string>{"1", "3", "240"}));
    EXPECT_EQ(w.cameraControl->level3, (std::vector<std::string>{"17"}));
    EXPECT_EQ(w.cameraControl->level4, (std::vector<std::string>{"5", "3"}));
}

TEST(CameraSetup, ACellNameWithoutANumberIsLeftOut) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<CameraSetup>();
        world.cells[0]->gameObject().SetName("Raft");
        t.level2 = world.CellObjects();
        t.camControler = world.cameraControl;
        return t;
    });
    w.Enable();
    // The nameless first cell adds nothing, not even an empty entry, and the other two still
    // arrive.
    EXPECT_EQ(w.cameraControl->level2, (std::vector<std::string>{"2", "3"}));
    EXPECT_TRUE(w.log().Contains("CameraSetup: \"Raft\" lacks"));
}

TEST(CameraSetup, TheViewWidensWhenAListedCellComesOnBoard) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<CameraSetup>();
        t.level3 = {&world.cells[2]->gameObject()};
        t.camControler = world.cameraControl;
        return t;
    });
    w.Enable();
    // Cell 1 is on no list, so the view stays at level 1. Cell 2 is on the level 3 list, and the
    // view goes straight from 1 to 3 with nothing listed for level 2.
    w.cameraControl->CheckIfCameraNeedsToMove(RaftPart::GetRaftName(w.cells[1]->gameObject()));
    EXPECT_EQ(w.cameraControl->currentCameraLevel, 1);
    w.cameraControl->CheckIfCameraNeedsToMove(RaftPart::GetRaftName(w.cells[2]->gameObject()));
    EXPECT_EQ(w.cameraControl->currentCameraLevel, 3);
}

// Counts the entries whose image shows the "shown" sprite; each comparison adds 0 or 1.
int EntriesOn(const AssemblyWorld& w) {
    int on = 0;
    for (const RaftObject* entry : w.raftObjects) on += entry->m_image->sprite() == "shown";
    return on;
}

TEST(ObjectsController, TurnsOnTheEntriesUnlockedSoFar) {
    struct Case {
        int unlocked, entriesOn;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        // Each case needs a fresh world, because entries once turned on stay on and would be
        // counted again in the next case.
        AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
            auto& t = o.AddComponent<ObjectsController>();
            t.raftObjects = world.raftObjects;
            return t;
        });
        // The count has to be in the record before Enable, since the tool reads it when it is
        // enabled.
        SaveManager::instance->state->numberOfCardsUnlocked = c.unlocked;
        w.Enable();
        EXPECT_EQ(EntriesOn(w), c.entriesOn);
        // The entries that are on must be the first ones of the list, so for 5 cards these are
        // entries 0, 1 and 2.
        for (int i = 0; i < c.entriesOn; ++i)
            EXPECT_EQ(w.raftObjects[static_cast<std::size_t>(i)]->unlockedImage->sprite(), "open")
                << "entry " << i;
        EXPECT_TRUE(w.tool->enabled()) << "it stays on";
    }
}

TEST(ObjectsController, ReadsTheRecordOnEveryEnablingAndNeverTurnsEntriesOff) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<ObjectsController>();
        t.raftObjects = world.raftObjects;
        return t;
    });
    SaveState& record = *SaveManager::instance->state;
    record.numberOfCardsUnlocked = 2;
    w.Enable();
    EXPECT_EQ(EntriesOn(w), 1);
    record.numberOfCardsUnlocked = 5;
    // A changed record has no effect until the tool is enabled again, hence the off and on before
    // each new count.
    w.Disable();
    w.Enable();
    EXPECT_EQ(EntriesOn(w), 3);
    record.numberOfCardsUnlocked = 0;
    w.Disable();
    w.Enable();
    // A record of 0 asks for no entries, yet the three from the step before stay on.
    EXPECT_EQ(EntriesOn(w), 3);
}

TEST(ObjectsController, AShortListStopsAtItsEnd) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<ObjectsController>();
        t.raftObjects = {world.raftObjects[0], world.raftObjects[1]};
        return t;
    });
    // Six cards call for four entries but the list holds two. Both come on, and the log names
    // index 2, the first one past the end.
    SaveManager::instance->state->numberOfCardsUnlocked = 6;
    w.Enable();
    EXPECT_EQ(EntriesOn(w), 2);
    EXPECT_TRUE(w.log().Contains("raftObjects entry 2"));
}

}  // namespace
