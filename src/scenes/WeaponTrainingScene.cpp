/*
 * Assembles the tutorial scene for one turret colour; the colour picks the data file, the turret
 * kind and the texts, and the rest is shared. The bay comes first, and nothing more is added if it
 * cannot be built. Then come the enemy raft, the controller and the step detectors that point to
 * it, and last the interface, whose screens are wired to the same controller.
 */
#include "scenes/WeaponTrainingScene.h"

#include <optional>

#include "enemy/Enemy.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "player/Player.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainingBay.h"
#include "tutorial/PlayerTutorialStepWeapon.h"
#include "tutorial/TutorialControllerWeapon.h"
#include "tutorial/WeaponTutorialStep.h"

namespace scenes {
namespace {

// Any name other than blue and red gives green, so this is no check of the spelling.
RaftGenerator::Kind KindOf(std::string_view weapon) {
    if (weapon == "blue") return RaftGenerator::Kind::BlueTurret;
    if (weapon == "red") return RaftGenerator::Kind::RedTurret;
    return RaftGenerator::Kind::GreenTurret;
}

// The colour a raft mans first against rafts that carry turrets of this one.
std::string_view Beats(std::string_view weapon) {
    if (weapon == "blue") return "green";
    if (weapon == "red") return "blue";
    return "red";
}

// The enemy raft as the bay's data builds it: plain cells from the starting one outward, then its
// crew in cell and slot order. Its health and damage follow from the crew when it first sails.
void BuildEnemy(Enemy& enemy, int cells, int crew) {
    // Four places for the starting cell, then four more for each cell switched on: cells = 3 runs
    // k = 1 and 2 and ends at 12.
    enemy.availableCapacity = 4;
    // Part 0 is the starting cell, so the loop begins at 1. A count beyond the raft's parts is cut
    // to what it has, without a message.
    for (int k = 1; k < cells && k < static_cast<int>(enemy.raftParts.size()); ++k) {
        enemy.raftParts[static_cast<std::size_t>(k)]->SetActive(true);
        enemy.availableCapacity += 4;
    }
    // The places are fully counted and the crew figure is back at 0 before the crew is turned on.
    enemy.capacity = 0;
    enemy.TurnOnUnits(crew);
}

}  // namespace

// The four texts follow the order of the screens, and Build passes them on by index.
WeaponTrainingScene::Texts WeaponTrainingScene::TextsFor(std::string_view weapon) {
    const std::string w(weapon);
    std::string upper = w;
    // Shifts a lowercase ASCII letter to its capital: 'g' is 103 - 97 + 65 = 71, 'G'. It holds for
    // a to z only, so a colour name must be plain lowercase letters.
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    return {{
                "A " + w + " turret piece floats ahead. Steer into it to build a " + w +
                    " turret on your raft.",
                "Turret aboard! A turret needs two crew members to fire, so pick up the crew floating "
                "nearby.",
                "An enemy raft is coming. Sail into it and watch your " + w + " turret open fire.",
                "In a fight two of your crew man the " + w + " turret, and it adds to every shot your raft "
                "deals. Your raft mans it first against rafts with " + std::string(Beats(weapon)) +
                    " turrets. Your damage rises by 2!",
            },
            "You have mastered the " + w + " turret!",
            upper + " TURRET"};
}

void WeaponTrainingScene::Build(engine::Scene& scene, const std::string& dataDir, const Colour& colour) {
    SceneKit kit(scene);
    std::optional<TrainingBay> bay = TrainingBay::Build(kit, dataDir, colour.file, colour.sceneName, false);
    if (!bay) return;
    engine::Log& log = scene.runtime().services().log();
    const RaftGenerator::Kind turret = KindOf(colour.weapon);
    // A missing turret piece is logged but does not stop the build; the first screen then has
    // nothing to point at, as hints[0] stays null.
    if (!bay->data.FirstOf(turret))
        log.Write(std::string(colour.sceneName) + ": " + colour.file + " floats no " + colour.weapon +
                  " turret piece; give one of its <pieces> kind=\"" + colour.weapon + "\"");

    Enemy& enemy = bay->AddEnemy(std::string(WeaponTutorialStep::kEnemyRaftName), bay->data.enemyStart, false);
    BuildEnemy(enemy, bay->data.enemyCells, bay->data.enemyCrew);

    engine::GameObject& tutorialObject = kit.Make("Tutorial Controller");
    auto& tutorial = tutorialObject.AddComponent<TutorialControllerWeapon>();
    tutorial.enemy = &enemy;
    tutorial.player = bay->raft.player;
    tutorial.weaponType = colour.weapon;
    // The fight's sounds hold still with the game.
    tutorial.audio1 = bay->raft.player->shoot1Audio;
    tutorial.audio2 = bay->raft.player->shoot2Audio;
    tutorial.audio3 = bay->raft.player->shoutAudio;
    enemy.gameObject().AddComponent<WeaponTutorialStep>().tController = &tutorial;
    bay->raft.root->AddComponent<WeaponTutorialStep>().tController = &tutorial;
    // After the Player: the fight starts on the same contact, and the game holds at its start.
    bay->raft.root->AddComponent<PlayerTutorialStepWeapon>().tController = &tutorial;

    const Texts texts = TextsFor(colour.weapon);
    bay->AddTopBar(texts.title);
    std::array<engine::GameObject*, 4> hints{};
    // Takes the first piece of the taught kind. The kind is looked up in the data by the index of
    // the bay's object, so the two lists must keep the same order.
    for (std::size_t i = 0; i < bay->pieces.size(); ++i)
        if (bay->data.pieces[i].kind == turret && !hints[0]) hints[0] = bay->pieces[i];
    // The last two hints stay null, as those screens point at no object.
    if (!bay->units.empty()) hints[1] = bay->units.front();
    const std::array<engine::GameObject*, 4> screens = bay->AddScreens(
        tutorial, {texts.screens[0], texts.screens[1], texts.screens[2], texts.screens[3]}, hints);
    // Only the last screen's button gets this extra operation. It must follow AddScreens, and the
    // child name and its Button must exist, since neither result is tested for null.
    screens[3]->Find("Close Button")->GetComponent<engine::Button>()->AddOperationListener(tutorial, "TurnOnTime");
    bay->AddWayOut(tutorial, texts.win);
}

}  // namespace scenes
