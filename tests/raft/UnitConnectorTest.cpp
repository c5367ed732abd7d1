// The crew slot wiring of a raft template: every character of every slot, extra slots included,
// gets its animation-event receiver on its animator's object with the guns below it, firing from
// the crew's shots; once, and never twice.
#include <gtest/gtest.h>

#include <vector>

#include "player/FightScene.h"

namespace {

using fight_test::FightScene;
using fight_test::FightSetup;

// Returns the whole list rather than one component, so a receiver added twice shows up as a size
// of 2.
std::vector<UnitAnimationController*> ReceiversOn(const engine::GameObject& o) {
    std::vector<UnitAnimationController*> out;
    o.GetComponents<UnitAnimationController>(out);
    return out;
}

TEST(UnitConnector, EveryCharacterOfEverySlotFiresFromTheCrewsShots) {
    // No frame is run here: building the scene has already taken the connector through its pass,
    // which is why it is expected to be off below.
    FightScene scene{FightSetup{}};
    auto* connector = scene.playerRoot().GetComponent<UnitConnector>();
    ASSERT_NE(connector, nullptr);
    EXPECT_FALSE(connector->enabled()) << "one pass, then off";
    int characters = 0;
    for (raft_test::Cell& c : scene.raft.cells) {
        // A copy, so that appending the extra slots leaves the cell's own list as it is.
        std::vector<engine::GameObject*> slots = c.slots;
        slots.insert(slots.end(), c.extraSlots.begin(), c.extraSlots.end());
        for (engine::GameObject* slot : slots) {
            const Unit& unit = *slot->GetComponent<Unit>();
            for (engine::GameObject* character : {unit.character1, unit.character2}) {
                ++characters;
                const auto receivers = ReceiversOn(*character);
                // Stops the test here on a wrong count, because the lines below index the first
                // receiver.
                ASSERT_EQ(receivers.size(), 1u) << slot->name();
                ASSERT_EQ(receivers[0]->guns.size(), 1u);
                ProjectileSpawner* rifle = receivers[0]->GetGun();
                EXPECT_EQ(&rifle->gameObject(), &character->transform().GetChild(0).gameObject());
                EXPECT_EQ(rifle->GetProjectilePool(), scene.crewShots);
            }
        }
    }
    // 9 cells with 8 slots each, regular and extra together, and 2 characters a slot make 144.
    // Without this count, a cell with missing slots would pass unnoticed.
    EXPECT_EQ(characters, 9 * 8 * 2);
}

TEST(UnitConnector, RunningAgainAddsNothingTwice) {
    FightScene scene{FightSetup{}};
    auto& connector = *scene.playerRoot().GetComponent<UnitConnector>();
    engine::GameObject& character = *scene.unit(4, 0).character1;
    // Enabling runs the whole pass inside the call, so the connector is off again by the next line
    // without a frame in between.
    connector.SetEnabled(true);
    EXPECT_FALSE(connector.enabled());
    const auto receivers = ReceiversOn(character);
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0]->guns.size(), 1u);
}

TEST(UnitConnector, TheReceiverGoesWhereTheAnimatorIsAndKeepsTheGunsItHas) {
    // Filled in by reference while the scene is built, so they may be dereferenced only after the
    // FightScene below exists.
    ObjectPool* shots = nullptr;
    UnitAnimationController* listed = nullptr;
    ProjectileSpawner* templateGun = nullptr;
    ProjectileSpawner* foundGun = nullptr;
    engine::GameObject* rig = nullptr;
    engine::GameObject* plainSlot = nullptr;
    FightSetup setup;
    setup.extra = [&](FightScene&, engine::Scene& s) {
        // A template of its own: a character model whose animator sits on an inner rig, with one gun
        // already listed by the template and another only found below the model.
        engine::GameObject& raftObject = s.CreateObject("Other Raft");
        engine::GameObject& cell = s.CreateObject("Raft 1", &raftObject);
        auto& part = cell.AddComponent<RaftPart>();
        engine::GameObject& slot = s.CreateObject("Unit 1", &cell);
        auto& unit = slot.AddComponent<Unit>();
        engine::GameObject& model = s.CreateObject("Character1", &slot);
        rig = &s.CreateObject("Rig", &model);
        rig->AddComponent<engine::Animator>(fight_test::CrewAnimation());
        // The rig has its receiver before the pass, which must reuse it instead of adding a
        // second.
        listed = &rig->AddComponent<UnitAnimationController>();
        templateGun = &s.CreateObject("Pistol", rig).AddComponent<ProjectileSpawner>();
        listed->guns.push_back(templateGun);
        // The rifle is a sibling of the rig, not its child, so it is found only if the search for
        // guns starts at the model.
        foundGun = &s.CreateObject("Rifle", &model).AddComponent<ProjectileSpawner>();
        unit.SetupCharacter1(&model);
        part.units.push_back(&slot);
        // A slot without its crew unit is left alone.
        plainSlot = &s.CreateObject("Empty Slot", &cell);
        // Listed as an extra slot so that the pass comes across it.
        part.AddExtraUnit(plainSlot);
        engine::GameObject& pool = s.CreateObject("Other Shots");
        shots = &pool.AddComponent<ObjectPool>();
        // The pass must come after the two assignments below; run on adding the component, it
        // would find no rafts and no pool.
        auto& connector = raftObject.AddComponent<UnitConnector>();
        connector.rafts.push_back(&part);
        connector.pool = shots;
    };
    FightScene scene(std::move(setup));
    EXPECT_EQ(ReceiversOn(*rig).size(), 1u);
    // The pistol also lies below the model, so the search meets it again. It must keep its first
    // place and not be listed twice, with the rifle appended after it.
    EXPECT_EQ(listed->guns, (std::vector<ProjectileSpawner*>{templateGun, foundGun}));
    // A gun that was already listed is given the pool too, not just the newly found one.
    EXPECT_EQ(templateGun->GetProjectilePool(), shots);
    EXPECT_EQ(foundGun->GetProjectilePool(), shots);
    EXPECT_TRUE(ReceiversOn(*plainSlot).empty());
}

}  // namespace
