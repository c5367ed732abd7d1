/*
 * Builds a small enemy raft in a scene and checks which transforms a FireDirectionFixer moves, and
 * when. The scene fixture runs the builder during construction, so by the time a default
 * FixerScene exists the fixer has made its pass and the tests just compare local positions.
 * FixerScene keeps the crew in three groups: members of the listed cells, members added as extras,
 * and one in a cell the fixer is not told about. Expect checks a whole group against one point and
 * also confirms that the neighbouring transforms stayed put.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "enemy/EnemyUnit.h"
#include "engine/Animator.h"
#include "fixtures/SceneFixture.h"
#include "player/UnitAnimationController.h"
#include "raft/EnemyRaftPart.h"
#include "weapons/FireDirectionFixer.h"
#include "weapons/ProjectileSpawner.h"

namespace {

// The two points differ on each axis, so a move that sets just one or two components fails the
// comparison.
const glm::vec3 kTemplatePoint{0.0f, 0.1f, 0.5f};
const glm::vec3 kNewPosition{0.05f, 0.3f, 1.2f};

/// One enemy crew member: its character's two guns, each with a fire point and a second child.
struct EnemyCrew {
    engine::GameObject* slot = nullptr;
    std::vector<engine::GameObject*> firePoints;  // first child of each gun
    std::vector<engine::GameObject*> otherChildren;
};

/// An enemy raft template of two cells, each with three crew in `units` (one slot empty) and one
/// in `extraUnits`, plus a cell the fixer is not given, and the fixer with `newPosition` set.
struct FixerHandles {
    // Kept apart from the fixer because the tests switch the object and the component separately.
    engine::GameObject* fixerObject = nullptr;
    FireDirectionFixer* fixer = nullptr;
    std::vector<EnemyCrew> crew, extras, strangers;
};

/// (The handles come first: the scene is built while the fixture is constructed.)
struct FixerScene : FixerHandles, fixtures::SceneFixture {
    explicit FixerScene(bool fixerStartsOff = false)
        : fixtures::SceneFixture([this, fixerStartsOff](engine::Scene& s) {
              engine::GameObject& raft = s.CreateObject("Enemy Raft");
              fixerObject = &s.CreateObject("Fire Direction Fixer", &raft);
              fixer = &fixerObject->AddComponent<FireDirectionFixer>();
              fixer->newPosition = kNewPosition;
              // Builds slot, character, guns and gun children from the top down. The slot's
              // EnemyUnit holds the Animator, which sits on the same object as the
              // UnitAnimationController, whose `guns` list names both guns in creation order.
              auto member = [&](engine::GameObject& cell, bool occupied) {
                  EnemyCrew c;
                  c.slot = &s.CreateObject("Enemy Unit", &cell);
                  engine::GameObject& character = s.CreateObject("Character", c.slot);
                  auto& animator = character.AddComponent<engine::Animator>();
                  auto& controller = character.AddComponent<UnitAnimationController>();
                  for (int g = 0; g < 2; ++g) {
                      engine::GameObject& gun = s.CreateObject("Gun", &character);
                      controller.guns.push_back(&gun.AddComponent<ProjectileSpawner>());
                      // FirePoint has to be created before Flash: creation order makes it the
                      // gun's first child, the one expected to move.
                      c.firePoints.push_back(&s.CreateObject("FirePoint", &gun));
                      c.firePoints.back()->transform().SetLocalPosition(kTemplatePoint);
                      c.otherChildren.push_back(&s.CreateObject("Flash", &gun));
                      // The second child starts at the same point as the fire point, so moving the
                      // wrong child shows up in Expect.
                      c.otherChildren.back()->transform().SetLocalPosition(kTemplatePoint);
                  }
                  c.slot->AddComponent<EnemyUnit>().m_animator = &animator;
                  // Done after the whole subtree is wired, so an empty slot differs from an
                  // occupied one in its active flag and nothing else.
                  c.slot->SetActive(occupied);
                  return c;
              };
              auto cell = [&](const std::string& name) -> EnemyRaftPart& {
                  return s.CreateObject(name, &raft).AddComponent<EnemyRaftPart>();
              };
              for (int n = 0; n < 2; ++n) {
                  EnemyRaftPart& part = cell("Raft " + std::to_string(n + 1));
                  for (int u = 0; u < 3; ++u) {
                      // The middle slot of each cell (u == 1) is inactive, which puts empty slots
                      // at indices 1 and 4 of `crew`; they are expected to move like the others.
                      crew.push_back(member(part.gameObject(), u != 1));
                      part.units.push_back(crew.back().slot);
                  }
                  extras.push_back(member(part.gameObject(), false));
                  // Extras enter through AddExtraUnit and not through `units`, which is why they
                  // are tracked in their own list and expected to stay at the template point.
                  part.AddExtraUnit(extras.back().slot);
                  fixer->rafts.push_back(&part);
              }
              fixer->rafts.push_back(nullptr);  // an empty entry is passed over
              EnemyRaftPart& other = cell("Other Raft");
              // Occupied and listed in its cell's `units`, so the one thing keeping it from being
              // moved is that its cell is absent from `fixer->rafts`.
              strangers.push_back(member(other.gameObject(), true));
              other.units.push_back(strangers.back().slot);
              // This must happen inside the builder: switched off any later, the fixer would
              // already have made its pass and the "before" check would fail.
              if (fixerStartsOff) fixerObject->SetActive(false);
          }) {}

    /// Every first gun's fire point of `group` at `point`; everything else where the template had it.
    static void Expect(const std::vector<EnemyCrew>& group, const glm::vec3& point, const char* what) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            const EnemyCrew& c = group[i];
            // Compared exactly and without tolerance, since the point is stored and read back and
            // not computed.
            EXPECT_EQ(c.firePoints[0]->transform().localPosition(), point) << what << ", crew " << i;
            EXPECT_EQ(c.firePoints[1]->transform().localPosition(), kTemplatePoint)
                << what << ", crew " << i << ": second gun";
            for (const engine::GameObject* o : c.otherChildren)
                EXPECT_EQ(o->transform().localPosition(), kTemplatePoint) << what << ", crew " << i;
        }
    }
};

TEST(FireDirectionFixer, EveryCrewMembersFirstFirePointMovesToTheNewPosition) {
    FixerScene f;
    FixerScene::Expect(f.crew, kNewPosition, "crew of the listed cells, empty slots too");
    FixerScene::Expect(f.extras, kTemplatePoint, "extra slots not in the cell's crew");
    FixerScene::Expect(f.strangers, kTemplatePoint, "a cell not listed");
    EXPECT_FALSE(f.fixer->enabled()) << "it switches itself off";
}

TEST(FireDirectionFixer, RunsTheFirstTimeItIsEnabledAndNeverAgain) {
    FixerScene f(/*fixerStartsOff=*/true);
    FixerScene::Expect(f.crew, kTemplatePoint, "before its object is on");
    f.fixerObject->SetActive(true);
    FixerScene::Expect(f.crew, kNewPosition, "on first enable");

    // Puts one fire point back by hand, so that a second pass would betray itself by moving it to
    // kNewPosition again.
    f.crew[0].firePoints[0]->transform().SetLocalPosition(kTemplatePoint);
    f.fixerObject->SetActive(false);
    f.fixerObject->SetActive(true);
    // The fixer disabled itself after its pass, so toggling its object is not enough; the
    // component is enabled explicitly as well.
    f.fixer->SetEnabled(true);
    // A frame is run so that a pass put off until the next update would be caught too.
    f.Frames(1);
    EXPECT_EQ(f.crew[0].firePoints[0]->transform().localPosition(), kTemplatePoint);
}

}  // namespace
