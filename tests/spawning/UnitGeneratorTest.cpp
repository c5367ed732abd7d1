/*
 * Tests how the generator moves floating units between a pool and the water. UnitWorld builds a
 * scene whose generator is still inactive, so a test can set the spawn points and the budget
 * before the generator starts. Placing a unit takes it from the front of the pool and parents it
 * to the water; returning it parks it and queues it at the back. The tests then step whole waves
 * and compare the water, the pool, the free points and the budget counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "spawning/FloatingUnit.h"
#include "spawning/FloatingWorld.h"
#include "spawning/UnitGenerator.h"

namespace {

constexpr int kFramesOfWave = 300;  // 5 s at 60 frames a second

// These handles are a base listed ahead of SceneFixture because bases are constructed in order.
// The scene-building callback fills them while SceneFixture is constructed; as members of
// UnitWorld, their null and empty initialisers would run afterwards and wipe them.
struct UnitWorldHandles {
    engine::GameObject* generatorObject = nullptr;
    UnitGenerator* generator = nullptr;
    engine::Transform* water = nullptr;
    engine::Transform* park = nullptr;
    std::vector<engine::GameObject*> points, secondPoints, units;
};

/// The water of a level for crew: a pool of inactive floating units, two maps of unit spawn
/// points, and the generator on an inactive object, as the stage flow finds it.
struct UnitWorld : UnitWorldHandles, fixtures::SceneFixture {
    // The parameters units and points hide the inherited vectors of the same names, so the
    // callback reaches the vectors through this->.
    explicit UnitWorld(int units = 8, int points = 10, float height = 0.3f)
        : fixtures::SceneFixture([this, units, points, height](engine::Scene& s) {
              spawning_test::AddStringManager(s);
              water = &s.CreateObject("Floating Units").transform();
              park = &s.CreateObject("Unit Pool").transform();
              this->points = spawning_test::AddPoints(s, "Unit Point", points, height);
              // Seven points leave two after a wave of five, which the refill test needs. The
              // height of 0.9, against 0.3 for the first list, shows which list a unit's height
              // came from.
              secondPoints = spawning_test::AddPoints(s, "Second Map Unit Point", 7, 0.9f, 0.0f, 30.0f);
              generatorObject = &s.CreateObject("Unit Generator");
              // Switched off before the component is added, so the generator cannot start until a
              // test activates it.
              generatorObject->SetActive(false);
              generator = &generatorObject->AddComponent<UnitGenerator>();
              generator->unitActiveParent = water;
              for (int i = 0; i < units; ++i) {
                  engine::GameObject& unit = s.CreateObject("Unit " + std::to_string(i), &park->gameObject());
                  unit.SetTag(spawning_test::kUnitTag);
                  auto& floating = unit.AddComponent<FloatingUnit>();
                  floating.poolParent = park;
                  floating.unitGenerator = generator;
                  // Types cycle through 1, 2 and 3: units 0, 1, 2 and 3 get 1, 2, 3 and 1.
                  floating.type = 1 + i % 3;
                  unit.SetActive(false);
                  // Both lists are filled in the same order, so units[0] is also the front of the
                  // fresh pool.
                  this->units.push_back(&unit);
                  generator->unitPool.push_back(&unit);
              }
          }) {}

    // Points and budget must be in place before activation, because the one frame stepped here
    // already brings the first wave. A budget of 0 starts the generator with empty water, which
    // suits tests that place units only by drops.
    void StartFirstStage(int budget) {
        generator->SetSpawnPoints(points);
        generator->SetupMaxNumberOfUnits(budget);
        generatorObject->SetActive(true);
        Frames(1);
    }
    // The tests rely on one wave per call. With three points, for example, the water goes from 3
    // units to 6; a second wave in the same call would make it 9.
    void NextWave() { Frames(kFramesOfWave); }
    // Child count equals units afloat because placed units are parented to the water and returned
    // ones go back to the park.
    int Afloat() const { return water->childCount(); }
    std::vector<engine::GameObject*> AfloatUnits() const {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < water->childCount(); ++i) out.push_back(&water->GetChild(i).gameObject());
        return out;
    }
    int CollectAll() {
        // Works on a copied list: ReturnToPool moves each unit out from under the water, which
        // would shift the child indices during a direct loop.
        std::vector<engine::GameObject*> afloat = AfloatUnits();
        for (engine::GameObject* u : afloat) u->GetComponent<FloatingUnit>()->ReturnToPool();
        return static_cast<int>(afloat.size());
    }
};

TEST(UnitGenerator, StartsAtItsFirstFrameAndMakesItselfReachable) {
    UnitWorld w;
    // The static pointer outlives a scene, so it is cleared in case an earlier test left it set.
    UnitGenerator::instance1 = nullptr;
    w.generator->SetSpawnPoints(w.points);
    w.generatorObject->SetActive(true);
    EXPECT_EQ(UnitGenerator::instance1, nullptr) << "set when it starts, not when it wakes";
    w.Frames(1);
    EXPECT_EQ(UnitGenerator::instance1, w.generator);
    EXPECT_EQ(w.generator->originalSpawnPoints(), w.points);
    EXPECT_EQ(w.Afloat(), 5) << "the first wave comes at once; the default budget is 5";
}

TEST(UnitGeneratorBudget, CountsOnlyUnitsPlaced) {
    // With an empty pool, waves place nothing and cost nothing; once units come back, the same
    // stage can still place its whole budget.
    UnitWorld w(0);
    w.StartFirstStage(5);
    w.NextWave();
    EXPECT_EQ(w.Afloat(), 0);
    EXPECT_EQ(w.generator->unitCounter(), 0);
}

TEST(UnitGeneratorBudget, ReturnedUnitsFillTheBudgetAnEmptyPoolLeftOpen) {
    UnitWorld w(3);
    w.StartFirstStage(5);
    EXPECT_EQ(w.Afloat(), 3) << "two attempts found the pool empty";
    EXPECT_EQ(w.generator->unitCounter(), 3);
    // Returning units does not lower the counter. It stays at 3 of 5, so the next wave may place
    // only two although three units are pooled again.
    w.CollectAll();
    w.NextWave();
    EXPECT_EQ(w.Afloat(), 2) << "the rest of the budget";
    EXPECT_EQ(w.generator->unitCounter(), 5);
    w.CollectAll();
    w.NextWave();
    EXPECT_EQ(w.Afloat(), 0);
}

TEST(UnitGeneratorBudget, ABudgetOfFiveIsSpentByTheFirstWaveUntilTheNextStage) {
    UnitWorld w(12);
    w.StartFirstStage(5);
    EXPECT_EQ(w.Afloat(), 5);
    // Clears the water and refills the pool, so that only the spent budget can hold back the
    // following waves.
    w.CollectAll();
    for (int i = 0; i < 3; ++i) w.NextWave();
    EXPECT_EQ(w.Afloat(), 0);
    w.generator->SetupMaxNumberOfUnits(5);
    EXPECT_EQ(w.generator->unitCounter(), 0);
    w.NextWave();
    EXPECT_EQ(w.Afloat(), 5);
}

TEST(UnitGeneratorCaps, FullWaterCostsNothingAndAfterBattleUnitsStillFloat) {
    UnitWorld w(30);
    w.StartFirstStage(0);
    for (int i = 0; i < 20; ++i) w.generator->CreateUnitAfterBattle({static_cast<float>(i), 0.0f, 8.0f});
    ASSERT_EQ(w.Afloat(), 20);
    w.generator->SetupMaxNumberOfUnits(5);
    w.NextWave();
    EXPECT_EQ(w.Afloat(), 20) << "the default cap of 20 afloat";
    EXPECT_EQ(w.generator->unitCounter(), 0) << "attempts on full water cost nothing";
    EXPECT_EQ(w.generator->spawnPoints.size(), 10u);
    // A drop ignores the cap that stopped the wave, taking the water from 20 to 21.
    w.generator->CreateUnitAfterBattle({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(w.Afloat(), 21);
    // Three collected: the next wave tops the water up to the cap.
    for (int i = 0; i < 3; ++i) w.AfloatUnits()[0]->GetComponent<FloatingUnit>()->ReturnToPool();
    w.NextWave();
    // 21 less 3 leaves 18, so two of the wave's units fit under the cap and only those two are
    // charged to the budget of 5.
    EXPECT_EQ(w.Afloat(), 20);
    EXPECT_EQ(w.generator->unitCounter(), 2);
}

TEST(UnitGeneratorPools, FirstInFirstOutAfterABattleUnitReturns) {
    UnitWorld w(2);
    engine::GameObject* a = w.units[0];
    engine::GameObject* b = w.units[1];
    w.StartFirstStage(0);
    engine::GameObject* made = w.generator->CreateUnitDuringBattle({1.0f, 5.0f, 2.0f});
    EXPECT_EQ(made, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), w.water);
    a->GetComponent<FloatingUnit>()->ReturnToPool();
    EXPECT_EQ(w.generator->unitPool, (std::vector<engine::GameObject*>{b, a}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), w.park);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0.0f));
    a->GetComponent<FloatingUnit>()->ReturnToPool();  // sent back a second time by the raft
    EXPECT_EQ(w.generator->unitPool, (std::vector<engine::GameObject*>{b, a})) << "queued once";
    EXPECT_EQ(w.generator->CreateUnitDuringBattle({0.0f, 0.0f, 0.0f}), b);
    EXPECT_EQ(w.generator->CreateUnitDuringBattle({0.0f, 0.0f, 0.0f}), a);
    // Two units give two drops. Had the second return queued a again, this call would hand out a
    // unit already afloat.
    EXPECT_EQ(w.generator->CreateUnitDuringBattle({0.0f, 0.0f, 0.0f}), nullptr) << "none left";
}

TEST(UnitGeneratorDrops, TakeTheHeightOfTheFirstPointAndUseNoPointNorBudget) {
    struct Case {
        const char* form;
        bool duringBattle;
    } cases[] = {{"after battle", false}, {"during battle", true}};
    for (const Case& c : cases) {
        UnitWorld w(4);
        w.StartFirstStage(0);
        // The first point is at height 0.9 and the second at 0.3, so the expected height proves
        // that the front of the list is used and the requested -7 is ignored.
        w.generator->SetSpawnPoints({w.secondPoints[3], w.points[0]});
        const glm::vec3 at(4.0f, -7.0f, 1.5f);
        engine::GameObject* expected = w.generator->unitPool.front();
        if (c.duringBattle)
            EXPECT_EQ(w.generator->CreateUnitDuringBattle(at), expected);
        else
            w.generator->CreateUnitAfterBattle(at);
        EXPECT_TRUE(expected->activeSelf()) << c.form;
        EXPECT_EQ(expected->transform().position(), glm::vec3(4.0f, 0.9f, 1.5f)) << c.form;
        EXPECT_EQ(w.generator->spawnPoints.size(), 2u) << c.form;
        EXPECT_EQ(w.generator->unitCounter(), 0) << c.form;

        // Without a point there is no height to take, so both forms place nothing and the count
        // stays at the one unit dropped above.
        w.generator->SetSpawnPoints({});
        EXPECT_EQ(w.generator->CreateUnitDuringBattle(at), nullptr) << "no working point: " << c.form;
        w.generator->CreateUnitAfterBattle(at);
        EXPECT_EQ(w.Afloat(), 1) << c.form;
    }
}

TEST(UnitGeneratorSpawnPoints, UnitsTakeFreePointsAndRefillsComeFromTheFirstList) {
    UnitWorld w(30);
    w.StartFirstStage(100);
    EXPECT_EQ(w.generator->spawnPoints.size(), 5u);
    for (engine::GameObject* u : w.AfloatUnits())
        EXPECT_GE(spawning_test::PointAt(w.points, u->transform().position()), 0);
    // Empties the water so that the next check sees only units of the new wave.
    w.CollectAll();
    w.generator->SetSpawnPoints(w.secondPoints);
    w.NextWave();
    for (engine::GameObject* u : w.AfloatUnits())
        EXPECT_GE(spawning_test::PointAt(w.secondPoints, u->transform().position()), 0);
    w.CollectAll();
    // Two points are too few for a wave of five, which is what makes the next wave refill its list
    // before placing units.
    ASSERT_EQ(w.generator->spawnPoints.size(), 2u);
    w.NextWave();
    ASSERT_EQ(w.Afloat(), 5);
    for (engine::GameObject* u : w.AfloatUnits())
        EXPECT_GE(spawning_test::PointAt(w.points, u->transform().position()), 0)
            << "refilled from the list in force when the generator started";
}

TEST(UnitGeneratorSpawnPoints, TheRefillComesEvenWhenTheBudgetIsSpent) {
    UnitWorld w(30);
    w.StartFirstStage(5);
    // One point is left and the first wave has spent the budget of 5, so the wave can place
    // nothing, yet it must still restore the list.
    w.generator->SetSpawnPoints({w.secondPoints[0]});
    w.NextWave();
    EXPECT_EQ(w.generator->spawnPoints, w.points);
}

TEST(UnitGeneratorSpawnPoints, TooFewPointsEndTheWave) {
    UnitWorld w(30, 3);
    w.StartFirstStage(100);
    EXPECT_EQ(w.Afloat(), 3);
    EXPECT_EQ(w.generator->unitCounter(), 3);
    w.NextWave();
    // The first three units are still afloat, so a refill makes points usable again without
    // waiting for their earlier units to be collected.
    EXPECT_EQ(w.Afloat(), 6) << "the next wave refilled the three points";
}

TEST(UnitGeneratorPools, NothingIsCreatedOrDestroyedWhileWavesRun) {
    UnitWorld w(10);
    // Counted before the generator starts, so objects created at its start would show up too.
    const std::size_t objects = w.scene().objectCount();
    w.StartFirstStage(1000);
    for (int i = 0; i < 8; ++i) {
        w.NextWave();
        if (i % 2) w.CollectAll();
        // After the first pass all ten units are afloat, five from the start and five from the
        // wave, so this drop also covers an empty pool.
        w.generator->CreateUnitDuringBattle({0.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(w.scene().objectCount(), objects);
    // Each unit is either afloat or pooled; a lost or doubly queued unit would break the sum of
    // ten.
    EXPECT_EQ(w.Afloat() + static_cast<int>(w.generator->unitPool.size()), 10);
}

}  // namespace
