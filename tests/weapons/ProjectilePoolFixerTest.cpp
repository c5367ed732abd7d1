/*
 * Checks that a ProjectilePoolFixer re-points the guns of an enemy raft's turrets from the
 * template's projectile pool to pools of the scene. The builder gives each cell a green, a blue
 * and a red turret with two guns apiece, all starting on the template pool, and hands the cells
 * and three colour pools to the fixer. The fixer makes its pass when first enabled, which for a
 * default scene is before the constructor returns. ExpectPools then compares the pool pointer of
 * each gun by colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "raft/EnemyRaftPart.h"
#include "weapons/BlueTurret.h"
#include "weapons/GreenTurret.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectilePoolFixer.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/RedTurret.h"

namespace {

struct FixerHandles {
    // Where the guns start; green guns are expected to remain here after the pass.
    ObjectPool* templatePool = nullptr;
    ObjectPool* green = nullptr;
    ObjectPool* blue = nullptr;
    ObjectPool* red = nullptr;
    engine::GameObject* fixerObject = nullptr;
    ProjectilePoolFixer* fixer = nullptr;
    /// Per cell: the guns of its green, blue and red turret (two each).
    std::vector<std::vector<ProjectileSpawner*>> greenGuns, blueGuns, redGuns;
};

/// An enemy raft template of `cells` cells, each with a turret of every colour (all off, as on
/// a raft in its pool) whose guns fire from the template's pool, and the fixer that wires them.
struct FixerScene : FixerHandles, fixtures::SceneFixture {
    explicit FixerScene(int cells = 3, bool fixerStartsOff = false)
        : fixtures::SceneFixture([this, cells, fixerStartsOff](engine::Scene& s) {
              auto pool = [&s](const char* name) { return &s.CreateObject(name).AddComponent<ObjectPool>(); };
              templatePool = pool("Template Projectiles");
              green = pool("Green Projectiles");
              blue = pool("Blue Projectiles");
              red = pool("Red Projectiles");
              engine::GameObject& raft = s.CreateObject("Enemy Raft");
              fixerObject = &s.CreateObject("Pool Fixer", &raft);
              fixer = &fixerObject->AddComponent<ProjectilePoolFixer>();
              // The green pool is assigned although green guns are expected to keep the
              // template's. It is a different object from `templatePool`, so wiring green guns to
              // it would fail the check.
              fixer->pool1 = green;
              fixer->pool2 = blue;
              fixer->pool3 = red;
              for (int c = 0; c < cells; ++c) {
                  engine::GameObject& cell = s.CreateObject("Raft " + std::to_string(c + 1), &raft);
                  auto& part = cell.AddComponent<EnemyRaftPart>();
                  // `kind` is a null pointer that is never dereferenced; its type alone tells the
                  // generic lambda which turret component to add.
                  auto turret = [&](const char* name, auto* kind,
                                    std::vector<std::vector<ProjectileSpawner*>>& guns) {
                      using Kind = std::remove_pointer_t<decltype(kind)>;
                      engine::GameObject& t = s.CreateObject(name, &cell);
                      auto& component = t.AddComponent<Kind>();
                      // Opens this cell's entry before the gun loop, so `guns.back()` below
                      // belongs to the current turret and the outer index matches the cell.
                      guns.emplace_back();
                      for (int g = 0; g < 2; ++g) {
                          auto& gun = s.CreateObject("Gun", &t).AddComponent<ProjectileSpawner>();
                          gun.projectilePool = templatePool;
                          component.guns.push_back(&gun);
                          guns.back().push_back(&gun);
                      }
                      // Off before the fixer runs, so the pass has to reach guns on inactive
                      // objects.
                      t.SetActive(false);
                      return &t;
                  };
                  part.greenTurret = turret("GreenTurret", static_cast<GreenTurret*>(nullptr), greenGuns);
                  part.blueTurret = turret("BlueTurret", static_cast<BlueTurret*>(nullptr), blueGuns);
                  part.redTurret = turret("RedTurret", static_cast<RedTurret*>(nullptr), redGuns);
                  // The cell is off as well, which leaves the turrets inactive at two levels of
                  // the hierarchy.
                  cell.SetActive(false);
                  fixer->rafts.push_back(&part);
              }
              fixer->rafts.push_back(nullptr);  // an empty entry is passed over
              // Switched off within the builder, so the fixer has not been enabled when the test
              // first looks at the guns.
              if (fixerStartsOff) fixerObject->SetActive(false);
          }) {}

    void ExpectPools(ObjectPool* greenPool, ObjectPool* bluePool, ObjectPool* redPool, const char* what) {
        // Any of the three lists could give the bound: the builder adds one entry per cell to
        // each.
        for (std::size_t c = 0; c < blueGuns.size(); ++c)
            for (int g = 0; g < 2; ++g) {
                EXPECT_EQ(greenGuns[c][g]->projectilePool, greenPool) << what << ", cell " << c;
                EXPECT_EQ(blueGuns[c][g]->projectilePool, bluePool) << what << ", cell " << c;
                EXPECT_EQ(redGuns[c][g]->projectilePool, redPool) << what << ", cell " << c;
            }
    }
};

TEST(ProjectilePoolFixer, BlueAndRedGunsTakeTheScenePoolsGreenKeepsItsOwn) {
    FixerScene f;
    f.ExpectPools(f.templatePool, f.blue, f.red, "after the pass");
    EXPECT_FALSE(f.fixer->enabled()) << "it switches itself off";
}

TEST(ProjectilePoolFixer, RunsTheFirstTimeItIsEnabledAndNeverAgain) {
    FixerScene f(2, /*fixerStartsOff=*/true);
    // Confirms the starting state; without it, the check after enabling would not show that the
    // fixer made the change.
    f.ExpectPools(f.templatePool, f.templatePool, f.templatePool, "before its object is on");
    f.fixerObject->SetActive(true);
    f.ExpectPools(f.templatePool, f.blue, f.red, "on first enable");

    // Someone re-points a gun; enabling the fixer's object or the fixer again changes nothing.
    f.blueGuns[0][0]->projectilePool = f.templatePool;
    f.fixerObject->SetActive(false);
    f.fixerObject->SetActive(true);
    // Needed besides toggling the object, because the fixer switched its own component off after
    // the pass.
    f.fixer->SetEnabled(true);
    // Gives a pass that waits for the next update the chance to show itself.
    f.Frames(1);
    EXPECT_EQ(f.blueGuns[0][0]->projectilePool, f.templatePool);
}

}  // namespace
