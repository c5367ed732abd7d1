// Corner splashes of enemy cells and the water splash under every cell.
#include <gtest/gtest.h>

#include "assembly/AssemblyWorld.h"
#include "assembly/ParticleCreator.h"
#include "assembly/SplashPlacer.h"

namespace {

using assembly_test::AssemblyWorld;
using assembly_test::Install;

// Builds an installer for a fully set-up ParticleCreator. It takes a member pointer rather than a
// list, because no world exists yet when Corners is called; the list is looked up once the
// installer receives its world.
Install Corners(std::vector<EnemyRaftPart*> AssemblyWorld::*cells = &AssemblyWorld::enemyCells) {
    return [cells](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<ParticleCreator>();
        t.parts = world.*cells;
        // The order of the templates is bottom left, bottom right, upper left, upper right. The
        // tests' own corner tables rely on the same order.
        t.bottomLeftParticleTemplate = world.templates.corners[0];
        t.bottomRightParticleTemplate = world.templates.corners[1];
        t.upLeftParticleTemplate = world.templates.corners[2];
        t.upRightParticleTemplate = world.templates.corners[3];
        return t;
    };
}

TEST(ParticleCreator, FourCornerSplashesUnderTheCellsFirstChildInOrder) {
    AssemblyWorld w(Corners());
    w.Enable();
    for (EnemyRaftPart* cell : w.enemyCells) {
        SCOPED_TRACE(cell->gameObject().name());
        engine::GameObject& model = cell->gameObject().GetChild(0);
        // The loop below reads children 0 to 3, so a wrong count has to end the test here.
        ASSERT_EQ(model.childCount(), 4);
        // Pairs a copy's expected name with the cell field that must point to it. The row number
        // is also the child index and the template index.
        struct Corner {
            const char* name;
            engine::GameObject* EnemyRaftPart::*field;
        } corners[] = {{"Bottom Left", &EnemyRaftPart::bottomLeftParticle},
                       {"Bottom Right", &EnemyRaftPart::bottomRightParticle},
                       {"Upper Left", &EnemyRaftPart::upLeftParticle},
                       {"Upper Right", &EnemyRaftPart::upRightParticle}};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& made = model.GetChild(i);
            EXPECT_EQ(made.name(), corners[i].name);
            EXPECT_EQ(cell->*corners[i].field, &made);
            EXPECT_EQ(made.transform().localPosition(),
                      w.templates.corners[static_cast<std::size_t>(i)]->transform().localPosition());
        }
    }
}

TEST(ParticleCreator, TheCornersFollowTheCellsEdgesOnceItIsOnBoard) {
    AssemblyWorld w(Corners());
    w.Enable();
    EnemyRaftPart& cell = *w.enemyCells[0];
    // Fences on the back and left only: the bottom-left corner alone splashes.
    for (engine::GameObject** fence : {&cell.leftFence, &cell.rightFence, &cell.frontFence, &cell.backFence})
        *fence = &assembly_test::Make(w.scene(), "Fence", &cell.gameObject());
    // Cell 1 serves as the neighbour on both joined sides, so switching on that one object closes
    // the right and front edges and leaves the left and back open.
    cell.SetRN(&w.enemyCells[1]->gameObject());
    cell.SetFN(&w.enemyCells[1]->gameObject());
    w.enemyCells[1]->gameObject().SetActive(true);
    w.scene().Find("Enemy Cells")->SetActive(true);
    // The refresh comes after the neighbours are set and the cells are switched on, since the
    // corners are worked out from that state.
    cell.RefreshFences();
    // A corner shows when both edges that meet in it are open. Left and back are open, so bottom
    // left is on; bottom right fails on the right edge, upper left on the front, and upper right
    // on both.
    EXPECT_TRUE(cell.bottomLeftParticle->activeSelf());
    EXPECT_FALSE(cell.bottomRightParticle->activeSelf());
    EXPECT_FALSE(cell.upLeftParticle->activeSelf());
    EXPECT_FALSE(cell.upRightParticle->activeSelf());
}

TEST(ParticleCreator, AMissingCornerTemplateLeavesOnlyThatCornerOut) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        // The installer returns the base type, but the object behind it is the ParticleCreator
        // just added, so the downcast holds. One template is then taken away from an otherwise
        // complete set-up.
        auto& t = static_cast<ParticleCreator&>(Corners()(world, o));
        t.upLeftParticleTemplate = nullptr;
        return t;
    });
    w.Enable();
    const EnemyRaftPart& cell = *w.enemyCells[0];
    EXPECT_EQ(cell.gameObject().GetChild(0).childCount(), 3);
    EXPECT_EQ(cell.upLeftParticle, nullptr);
    EXPECT_NE(cell.upRightParticle, nullptr);
    EXPECT_TRUE(w.log().Contains("upLeftParticleTemplate"));
}

TEST(SplashPlacer, EachCellGetsAWaterSplashAboveItsOrigin) {
    AssemblyWorld w(
        [](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
            auto& t = o.AddComponent<SplashPlacer>();
            t.raftParts = world.CellObjects();
            t.splashTemplate = world.templates.splash;
            return t;
        },
        /*templateYaw=*/30.0f);
    // Counted before the tool runs, so the check does not depend on how many children a cell
    // starts with.
    const std::size_t before = w.cells[0]->gameObject().children().size();
    w.Enable();
    for (RaftPart* cell : w.cells) {
        SCOPED_TRACE(cell->gameObject().name());
        ASSERT_EQ(cell->gameObject().children().size(), before + 1);
        // The count has grown by exactly one, so the last child is the new splash.
        engine::GameObject& splash = *cell->gameObject().children().back();
        EXPECT_EQ(splash.name(), "Water Splash") << "keeps the template's name";
        EXPECT_EQ(splash.transform().localPosition(), glm::vec3(0.0f, 0.377f, 0.0f));
        EXPECT_NEAR(
            std::abs(glm::dot(splash.transform().rotation(), w.templates.splash->transform().rotation())),
            1.0f, 1e-5f)
            << "the template's world rotation";
        // These are address comparisons, so a field that is still null passes.
        for (engine::GameObject* field :
             {cell->bottomLeftParticle, cell->bottomRightParticle, cell->upLeftParticle,
              cell->upRightParticle, cell->magnet, cell->tent, cell->tower})
            EXPECT_NE(field, &splash) << "not handed to the cell";
    }
}

}  // namespace
