// The special pieces the tools place in the player's cells: magnets, tents, towers and red turrets
// as named copies handed to their cells, the blue turret's aim and the fans' stick.
#include <gtest/gtest.h>

#include "assembly/AssemblyWorld.h"
#include "assembly/BlueTurretCreator.h"
#include "assembly/FanCreator.h"
#include "assembly/MagnetCreator.h"
#include "assembly/RedTurretCreator.h"
#include "assembly/TentCreator.h"
#include "assembly/TowerCreator.h"

namespace {

using assembly_test::AssemblyWorld;

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them, so the 1e-5
// margin lets through a difference of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST(MagnetCreator, EachCellGetsItsOwnMagnetAtTheTemplatesPlace) {
    AssemblyWorld w(
        [](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
            auto& t = o.AddComponent<MagnetCreator>();
            t.rafts = world.cells;
            t.magnetTemplate = world.templates.magnet;
            return t;
        },
        /*templateYaw=*/30.0f);
    // The non-zero yaw makes the template's world and local rotations differ, so the rotation
    // check below can tell which of the two the copy received.
    w.Enable();
    for (RaftPart* cell : w.cells) {
        SCOPED_TRACE(cell->gameObject().name());
        engine::GameObject* magnet = cell->GetMagnet();
        ASSERT_NE(magnet, nullptr);
        EXPECT_EQ(magnet->name(), "Magnet");
        EXPECT_EQ(magnet->parent(), &cell->gameObject());
        // Index 4 is the fifth child, the place where MagnetMaterialSetter looks for the magnet,
        // so a copy put in at another index would not be painted.
        EXPECT_EQ(magnet->GetSiblingIndex(), 4) << "after the cell's four own children";
        EXPECT_EQ(magnet->transform().localPosition(), w.templates.magnet->transform().localPosition());
        EXPECT_TRUE(SameRotation(magnet->transform().rotation(), w.templates.magnet->transform().rotation()))
            << "the template's rotation in the world (120 degrees), not its local one";
        EXPECT_FALSE(magnet->activeSelf()) << "waits for its cell to become a magnet";
        EXPECT_EQ(magnet->childCount(), 2);
    }
    // Comparing addresses catches a creator that hands the same copy to two cells.
    EXPECT_NE(w.cells[0]->GetMagnet(), w.cells[1]->GetMagnet());
    EXPECT_EQ(w.templates.magnet->name(), "Magnet Template") << "the template is left as it was";
}

// One row of the parameterised test. The getter and the template are held as member pointers,
// because the world they are applied to is built afresh inside the test body.
struct Housing {
    const char* name;
    // The place is passed in by the test, so the value set on the tool and the value checked later
    // are the same variable.
    std::function<engine::Component&(AssemblyWorld&, engine::GameObject&, glm::vec3)> install;
    engine::GameObject* (RaftPart::*get)() const;
    engine::GameObject* assembly_test::Templates::*templateField;
};

const Housing kHousings[] = {
    {"Tent",
     [](AssemblyWorld& w, engine::GameObject& o, glm::vec3 at) -> engine::Component& {
         auto& t = o.AddComponent<TentCreator>();
         // Tents and towers take game objects where the magnet tool takes cells, so an entry of
         // this list may turn out to have no cell on it.
         t.rafts = w.CellObjects();
         t.tentTemplate = w.templates.tent;
         t.localPos = at;
         return t;
     },
     &RaftPart::GetTent, &assembly_test::Templates::tent},
    {"Tower",
     [](AssemblyWorld& w, engine::GameObject& o, glm::vec3 at) -> engine::Component& {
         auto& t = o.AddComponent<TowerCreator>();
         t.rafts = w.CellObjects();
         t.towerTemplate = w.templates.tower;
         t.localPos = at;
         return t;
     },
     &RaftPart::GetTower, &assembly_test::Templates::tower},
};

// The fixture is empty and serves to carry the row: the test below runs once for the tent and once
// for the tower.
class HousingCreator : public ::testing::TestWithParam<Housing> {};

TEST_P(HousingCreator, EachCellGetsANamedCopyAtTheSetPlace) {
    const Housing& h = GetParam();
    // Three different non-zero numbers, one of them negative, so a creator that swaps axes, drops
    // a sign or leaves the copy at the origin fails the position check.
    const glm::vec3 at{0.05f, 0.1f, -0.15f};
    // The lambda holds h and at by reference. Both are declared before the world and so outlive
    // it.
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        return h.install(world, o, at);
    });
    w.Enable();
    const engine::GameObject& original = *(w.templates.*h.templateField);
    for (RaftPart* cell : w.cells) {
        SCOPED_TRACE(cell->gameObject().name());
        engine::GameObject* copy = (cell->*h.get)();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), h.name);
        EXPECT_EQ(copy->parent(), &cell->gameObject());
        EXPECT_EQ(copy->transform().localPosition(), at);
        // Local rotations are compared here, while the magnet test compares rotations in the
        // world.
        EXPECT_TRUE(SameRotation(copy->transform().localRotation(), original.transform().localRotation()));
        EXPECT_FALSE(copy->activeSelf());
    }
}

// The generator ends each test's name with the row's own name, as in
// AssemblyTools/HousingCreator.EachCellGetsANamedCopyAtTheSetPlace/Tent. Names must therefore be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AssemblyTools, HousingCreator, ::testing::ValuesIn(kHousings),
                         [](const ::testing::TestParamInfo<Housing>& info) {
                             return std::string(info.param.name);
                         });

TEST(TentCreator, ACellObjectWithoutACellIsLeftOut) {
    engine::GameObject* stray = nullptr;
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<TentCreator>();
        stray = &assembly_test::Make(o.scene(), "Not A Cell", nullptr);
        // The stray comes first in the list, so a creator that stopped at it would leave cell 0
        // without a tent and fail the last check.
        t.rafts = {stray, &world.cells[0]->gameObject()};
        t.tentTemplate = world.templates.tent;
        return t;
    });
    w.Enable();
    // No children means that no copy was made and then left behind under the stray.
    EXPECT_EQ(stray->childCount(), 0);
    EXPECT_TRUE(w.log().Contains("Not A Cell"));
    EXPECT_NE(w.cells[0]->GetTent(), nullptr) << "the rest of the list is done";
}

TEST(RedTurretCreator, EachCellGetsAnInactiveRedTurretFiringFromTheRedPool) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<RedTurretCreator>();
        t.rafts = world.cells;
        t.redTurretTemplate = world.templates.redTurret;
        t.redTurretProjectilePool = world.templates.redPool;
        return t;
    });
    w.Enable();
    for (RaftPart* cell : w.cells) {
        SCOPED_TRACE(cell->gameObject().name());
        engine::GameObject* turret = cell->redTurret;
        ASSERT_NE(turret, nullptr);
        EXPECT_EQ(turret->name(), "RedTurret") << "the name the raft sorts its red turrets by";
        EXPECT_EQ(turret->parent(), &cell->gameObject());
        EXPECT_FALSE(turret->activeSelf()) << "from an active template too";
        const RedTurret& red = *turret->GetComponent<RedTurret>();
        // This is an assertion because the loop below would pass without checking anything if the
        // copy had no guns.
        ASSERT_EQ(red.GetGuns().size(), 2u);
        for (const ProjectileSpawner* gun : red.GetGuns()) {
            EXPECT_EQ(gun->GetProjectilePool(), w.templates.redPool);
            // Each gun sits two levels below its turret. Had the copy kept pointers to the
            // template's guns, this walk up would end at the template instead.
            EXPECT_EQ(gun->gameObject().parent()->parent(), turret) << "the copy's own guns";
        }
    }
    // The template keeps its pool and its activity.
    const RedTurret& original = *w.templates.redTurret->GetComponent<RedTurret>();
    // The red pool must be set on the copies alone. Setting it on the template before copying
    // would give the cells the right result but fail here.
    for (const ProjectileSpawner* gun : original.GetGuns())
        EXPECT_EQ(gun->GetProjectilePool(), w.templates.templatePool);
    EXPECT_TRUE(w.templates.redTurret->activeSelf());

    // Switched on by its cell later, it shows and sits with the cell.
    w.cells[1]->redTurret->SetActive(true);
    // An object is active in the hierarchy only when its ancestors are active as well, so this
    // also checks the cell above the turret.
    EXPECT_TRUE(w.cells[1]->redTurret->activeInHierarchy());
}

TEST(BlueTurretCreator, TheFirstGunAimsJustAheadOfItsBarrel) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<BlueTurretCreator>();
        // Cell 1 is left out between two listed cells and serves as the control: its aim must stay
        // at 1.0.
        t.rafts = {world.cells[0], world.cells[2]};
        // A second gun on the first cell's turret, which keeps its aim.
        auto& blue = *world.cells[0]->GetBlueTurret()->GetComponent<BlueTurret>();
        engine::GameObject& barrel = assembly_test::Make(o.scene(), "Barrel 2", &blue.gameObject());
        auto& gun = barrel.AddComponent<ProjectileSpawner>();
        gun.directionPoint = &assembly_test::Make(o.scene(), "Aim", &barrel);
        // The second gun starts at 1.0, away from the 0.56 that the tool sets, so a change to it
        // would show.
        gun.directionPoint->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        blue.guns.push_back(&gun);
        return t;
    });
    w.Enable();
    // Reads the aim as an offset in the space of the point's parent, so where the raft lies in the
    // world does not enter the comparison.
    auto aim = [](RaftPart* cell, std::size_t gun) {
        return cell->GetBlueTurret()
            ->GetComponent<BlueTurret>()
            ->GetGuns()[gun]
            ->directionPoint->transform()
            .localPosition();
    };
    EXPECT_EQ(aim(w.cells[0], 0), glm::vec3(0.0f, 0.0f, 0.56f));
    EXPECT_EQ(aim(w.cells[0], 1), glm::vec3(0.0f, 0.0f, 1.0f)) << "only the first gun";
    EXPECT_EQ(aim(w.cells[2], 0), glm::vec3(0.0f, 0.0f, 0.56f));
    EXPECT_EQ(aim(w.cells[1], 0), glm::vec3(0.0f, 0.0f, 1.0f)) << "a cell not listed";
}

TEST(FanCreator, ListedFansTurnWithTheStick) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<FanCreator>();
        t.rafts = {world.cells[0], world.cells[1]};
        t.joystick = world.joystick;
        return t;
    });
    w.Enable();
    auto fanOf = [](RaftPart* cell) { return cell->GetFan()->GetComponent<Fan>(); };
    EXPECT_EQ(fanOf(w.cells[0])->joyStick, w.joystick);
    EXPECT_EQ(fanOf(w.cells[1])->joyStick, w.joystick);
    // Cell 2 is not in the tool's list, so its fan must stay without a stick.
    EXPECT_EQ(fanOf(w.cells[2])->joyStick, nullptr);

    // A fan that comes on board follows the stick: pushed right, the engine looks along +z.
    w.cells[0]->GetFan()->SetActive(true);
    w.joystick->SetInput({1.0f, 0.0f});
    // The frames run after the fan is switched on and the input is set, so the fan's updates have
    // seen the stick before its target is read.
    w.Frames(3);
    const glm::vec3 look = fanOf(w.cells[0])->lookAtTarget->localPosition();
    EXPECT_FLOAT_EQ(look.x, 0.0f);
    EXPECT_FLOAT_EQ(look.z, 1.0f);
}

TEST(FanCreator, ACellWithoutAFanIsReportedAndSkipped) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<FanCreator>();
        // The first cell loses its fan and the check at the end reads the last cell, so a tool
        // that gave up at the first failure would be caught.
        world.cells[0]->SetupFan(nullptr);
        t.rafts = world.cells;
        t.joystick = world.joystick;
        return t;
    });
    w.Enable();
    EXPECT_TRUE(w.log().Contains("FanCreator: \"Raft 1\""));
    EXPECT_EQ(w.cells[2]->GetFan()->GetComponent<Fan>()->joyStick, w.joystick);
}

}  // namespace
