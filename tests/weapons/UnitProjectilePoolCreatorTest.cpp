#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "fixtures/SceneFixture.h"
#include "player/Unit.h"
#include "player/UnitAnimationController.h"
#include "raft/RaftPart.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/UnitProjectilePoolCreator.h"

namespace {

/// One crew slot: its idle model (when it has one), its character with two guns, and what the
/// test looks at afterwards.
struct CrewSlot {
    engine::GameObject* slot = nullptr;
    engine::GameObject* otherChild = nullptr;
    std::vector<ProjectileSpawner*> guns;
};

/// A player raft of two cells with crew in `units` and `extraUnits`, some slots empty (off), every
/// gun firing from the template's pool, and the creator that wires them. Slot names tell what the
/// slot holds: "idle" slots carry the idle rifle model as their first child, "late" ones as their
/// second, "bare" ones have no idle model.
struct CreatorHandles {
    ObjectPool* templatePool = nullptr;
    ObjectPool* crewPool = nullptr;
    engine::GameObject* creatorObject = nullptr;
    UnitProjectilePoolCreator* creator = nullptr;
    std::vector<CrewSlot> crew;  // in the creator's walking order
    CrewSlot stranger;           // a slot of a cell the creator is not given
};

/// (The handles come first: the scene is built while the fixture is constructed.)
struct CreatorScene : CreatorHandles, fixtures::SceneFixture {
    explicit CreatorScene(bool creatorStartsOff = false)
        : fixtures::SceneFixture([this, creatorStartsOff](engine::Scene& s) {
              templatePool = &s.CreateObject("Template Projectiles").AddComponent<ObjectPool>();
              crewPool = &s.CreateObject("Crew Projectiles").AddComponent<ObjectPool>();
              engine::GameObject& raft = s.CreateObject("Raft");
              creatorObject = &s.CreateObject("Pool Creator", &raft);
              creator = &creatorObject->AddComponent<UnitProjectilePoolCreator>();
              creator->unitProjectilePool = crewPool;
              auto member = [&](engine::GameObject& cell, const std::string& kind, bool occupied) {
                  CrewSlot c;
                  c.slot = &s.CreateObject(kind, &cell);
                  if (kind == "idle") s.CreateObject(UnitProjectilePoolCreator::kIdleModelName, c.slot);
                  engine::GameObject& character = s.CreateObject("Character", c.slot);
                  if (kind == "late") s.CreateObject(UnitProjectilePoolCreator::kIdleModelName, c.slot);
                  c.otherChild = &character;
                  auto& animator = character.AddComponent<engine::Animator>();
                  auto& controller = character.AddComponent<UnitAnimationController>();
                  for (int g = 0; g < 2; ++g) {
                      auto& gun = s.CreateObject("Gun", &character).AddComponent<ProjectileSpawner>();
                      gun.projectilePool = templatePool;
                      controller.guns.push_back(&gun);
                      c.guns.push_back(&gun);
                  }
                  c.slot->AddComponent<Unit>().Setup(&animator);
                  c.slot->SetActive(occupied);
                  return c;
              };
              for (int n = 0; n < 2; ++n) {
                  engine::GameObject& cell = s.CreateObject("Cell " + std::to_string(n + 1), &raft);
                  auto& part = cell.AddComponent<RaftPart>();
                  // The extra slot sits before the crew in the hierarchy; only the cell's lists name it.
                  CrewSlot extra = member(cell, n == 0 ? "idle" : "bare", false);
                  part.extraUnits.push_back(extra.slot);
                  for (const char* kind : {"idle", "bare", "late"}) {
                      crew.push_back(member(cell, kind, kind[0] != 'b'));
                      part.units.push_back(crew.back().slot);
                  }
                  crew.push_back(extra);
                  creator->rafts.push_back(&part);
              }
              creator->rafts.push_back(nullptr);  // an empty entry is passed over
              engine::GameObject& other = s.CreateObject("Other Cell", &raft);
              other.AddComponent<RaftPart>();
              stranger = member(other, "idle", true);
              if (creatorStartsOff) creatorObject->SetActive(false);
          }) {}

    /// The first gun of every slot fires from `firstPool`; the others keep the template's pool.
    void ExpectGuns(ObjectPool* firstPool, const char* what) {
        for (std::size_t i = 0; i < crew.size(); ++i) {
            EXPECT_EQ(crew[i].guns[0]->GetProjectilePool(), firstPool) << what << ", slot " << i;
            EXPECT_EQ(crew[i].guns[1]->GetProjectilePool(), templatePool) << what << ", slot " << i;
        }
        EXPECT_EQ(stranger.guns[0]->GetProjectilePool(), templatePool) << what << ": a cell not listed";
    }
};

int IdleModels(const engine::GameObject& slot) {
    int n = 0;
    for (const engine::GameObject* child : slot.children())
        n += child->name() == UnitProjectilePoolCreator::kIdleModelName;
    return n;
}

TEST(UnitProjectilePoolCreator, FirstGunsTakeTheCrewPoolAndLeadingIdleModelsGo) {
    CreatorScene f;
    f.ExpectGuns(f.crewPool, "after the pass");
    EXPECT_FALSE(f.creator->enabled()) << "it switches itself off";
    for (std::size_t i = 0; i < f.crew.size(); ++i) {
        const CrewSlot& c = f.crew[i];
        const std::string& kind = c.slot->name();
        EXPECT_EQ(IdleModels(*c.slot), kind == "late" ? 1 : 0) << "slot " << i << " (" << kind << ")";
        ASSERT_GT(c.slot->childCount(), 0);
        EXPECT_EQ(&c.slot->GetChild(0), c.otherChild) << "slot " << i << ": the character stays";
    }
    EXPECT_EQ(IdleModels(*f.stranger.slot), 1) << "a cell not listed keeps its model";

    // The crew still play on: occupied slots walk and their characters are intact.
    f.Frames(30);
    for (const CrewSlot& c : f.crew) EXPECT_EQ(c.slot->GetComponent<Unit>()->GetCharacter(), c.otherChild);
}

TEST(UnitProjectilePoolCreator, RunsTheFirstTimeItIsEnabledAndNeverAgain) {
    CreatorScene f(/*creatorStartsOff=*/true);
    f.ExpectGuns(f.templatePool, "before its object is on");
    EXPECT_EQ(IdleModels(*f.crew[0].slot), 1);
    f.creatorObject->SetActive(true);
    f.ExpectGuns(f.crewPool, "on first enable");
    EXPECT_EQ(IdleModels(*f.crew[0].slot), 0);

    // A gun re-pointed later stays as it is when the creator comes on again.
    f.crew[0].guns[0]->SetProjectilePool(f.templatePool);
    f.creatorObject->SetActive(false);
    f.creatorObject->SetActive(true);
    f.creator->SetEnabled(true);
    f.Frames(1);
    EXPECT_EQ(f.crew[0].guns[0]->GetProjectilePool(), f.templatePool);
    EXPECT_EQ(f.crew[1].guns[0]->GetProjectilePool(), f.crewPool);
}

}  // namespace
