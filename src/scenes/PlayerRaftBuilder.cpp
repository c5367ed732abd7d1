/*
 * Builds the player's raft: a root with its physics, movement and sounds, a grid of cells copied
 * from one template, the equipment and crew put on those cells, and the camera views that follow
 * it. Build runs from top to bottom and each stage leans on the one before: the template needs the
 * Player, the cell lists need the generated grid, and the assembly tools need those lists. Then
 * one cell near the middle is switched on with the starting crew, and the cells are sorted by
 * distance from it to decide which of them bring in the wider views. The Raft result gathers
 * pointers to the main pieces for the caller.
 */
#include "scenes/PlayerRaftBuilder.h"

#include <cmath>
#include <string>

#include "assembly/BlueTurretCreator.h"
#include "assembly/CameraSetup.h"
#include "assembly/ExtraUnitsCreator.h"
#include "assembly/FanCreator.h"
#include "assembly/MagnetCreator.h"
#include "assembly/MagnetMaterialSetter.h"
#include "assembly/NewUnitCreator.h"
#include "assembly/OutlineCreator.h"
#include "assembly/RaftCreator.h"
#include "assembly/RedTurretCreator.h"
#include "assembly/SplashPlacer.h"
#include "assembly/TentCreator.h"
#include "assembly/TowerCreator.h"
#include "assembly/UnitSetupCreator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Joystick.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/VirtualCamera.h"
#include "meta/StatsCanvas.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "player/PlayerMovement.h"
#include "player/Unit.h"
#include "raft/ColliderCreator.h"
#include "raft/RaftConnector.h"
#include "raft/RaftNamer.h"
#include "raft/RaftPart.h"
#include "raft/UnitConnector.h"
#include "raft/UnitMovementPointsCreator.h"
#include "scenes/MeshNames.h"
#include "scenes/RaftPieces.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneStrings.h"
#include "scenes/ShoreGuard.h"
#include "scenes/TuningData.h"
#include "scenes/WeaponPools.h"
#include "weapons/Turret.h"
#include "weapons/UnitProjectilePoolCreator.h"

namespace scenes {
namespace {

// SlotPosition has distinct places for slots 0 to 3 only: a slot 4 would land on slot 2, so
// raising this count means extending that function too.
constexpr int kSlots = 4;
/// The magnet's pull range, in the cell's units.
constexpr float kMagnetRange = 2.5f;

// Where the four crew slots of a cell stand.
glm::vec3 SlotPosition(int i) {
    // The parity of i picks the x side and its half picks the z side: slot 0 is at (-0.15, -0.15),
    // slot 1 at (0.15, -0.15), slot 2 at (-0.15, 0.15) and slot 3 at (0.15, 0.15).
    return {i % 2 == 0 ? -0.15f : 0.15f, 0.07f, i / 2 == 0 ? -0.15f : 0.15f};
}

// Makes one crew place under the holder, named from 1 while i counts from 0. The cell may be null,
// as it is for the extra units template, which belongs to no cell. Build switches on the slots of
// the starting crew itself, once the starting cell is known.
engine::GameObject& MakeSlot(SceneKit& kit, engine::GameObject& holder, RaftPart* cell, int i,
                             bool withCharacter, const WeaponPools& pools,
                             const std::shared_ptr<const engine::AnimatorController>& animation) {
    engine::GameObject& slot = kit.Make("Unit " + std::to_string(i + 1), &holder, false);
    slot.transform().SetLocalPosition(SlotPosition(i));
    auto& unit = slot.AddComponent<Unit>();
    unit.raftParent = cell;
    if (withCharacter)
        unit.SetupCharacter1(&RaftPieces::MakeCharacter(kit, slot, "Character1", SceneLayers::kPlayerCrew,
                                                        kit.cloth, pools.crew, animation));
    return slot;
}

// The cell the grid maker copies: a plain cell with its edges, fan, green and blue turrets and
// four crew slots, wired to its own parts.
engine::GameObject& MakeCellTemplate(SceneKit& kit, engine::GameObject& templates, Player& player,
                                     const WeaponPools& pools,
                                     const std::shared_ptr<const engine::AnimatorController>& animation) {
    // The order in which children are added to the cell matters, because the assembly tools in
    // Build find some of them by index. A new child placed between these would shift the later
    // ones.
    engine::GameObject& cell = RaftPieces::MakeCell(kit, templates, "Raft Cell", SceneLayers::kPlayerRaft);
    auto& part = cell.AddComponent<RaftPart>();
    // Set on the template because Build gives the copies no player of their own; this is why the
    // Player component must exist before the template is made.
    part.player = &player;

    engine::GameObject& deck = RaftPieces::MakeDeck(kit, cell, true);
    // Children 5 to 8 of the deck are taken as the BL, BR, UL and UR particles, so this depends on
    // the order in which MakeDeck adds its children.
    part.SetupBLParticle(&deck.GetChild(5));
    part.SetupBRParticle(&deck.GetChild(6));
    part.SetupULParticle(&deck.GetChild(7));
    part.SetupURParticle(&deck.GetChild(8));

    RaftPieces::MakeFences(kit, cell, part);

    engine::GameObject& specials = kit.Make("Specials", &cell);
    part.SetupFan(&RaftPieces::MakeFan(kit, specials));
    part.SetupGreenTurret(&RaftPieces::MakeTurret(kit, specials, RaftPieces::Colour::Green, pools.green,
                                                  SceneLayers::kPlayerCrew, kit.cloth)
                               .gameObject());
    part.SetupBlueTurret(&RaftPieces::MakeTurret(kit, specials, RaftPieces::Colour::Blue, pools.blue,
                                                 SceneLayers::kPlayerCrew, kit.cloth)
                              .gameObject());

    engine::GameObject& units = kit.Make("Units", &cell);
    // The slots join part.units in index order, which Build relies on when it switches on the
    // first few for the starting crew.
    for (int i = 0; i < kSlots; ++i)
        part.units.push_back(&MakeSlot(kit, units, &part, i, true, pools, animation));
    return cell;
}

// Rings around the starting cell: the largest grid step along either axis.
int Ring(const engine::GameObject& cell, const glm::vec3& start) {
    // Dividing by the grid spacing turns a distance into steps, so this holds only while the grid
    // is laid out with kDefaultDistance.
    const glm::vec3 d = (cell.transform().localPosition() - start) / RaftCreator::kDefaultDistance;
    // Rounding absorbs float error in the positions. A cell 2 steps along x and -1 along z gives
    // max(2, 1) = 2, so diagonal neighbours count as ring 1 and the starting cell itself as ring
    // 0.
    return static_cast<int>(std::lround(std::max(std::abs(d.x), std::abs(d.z))));
}

// Makes a child object named after the clip, with a source that stays silent on awake. Callers
// that want a loop or an immediate start change that on the returned source.
engine::AudioSource& Sound(SceneKit& kit, engine::GameObject& holder, const char* clip, float length) {
    auto& audio = kit.Make(clip, &holder).AddComponent<engine::AudioSource>(clip, length);
    audio.SetPlayOnAwake(false);
    return audio;
}

}  // namespace

// Expects tuning with at least one row and one column, since the starting cell is used without a
// null check, and a starting capacity no larger than the number of slots in a cell.
PlayerRaftBuilder::Raft PlayerRaftBuilder::Build(
    SceneKit& kit, const TuningData& tuning, const WeaponPools& pools,
    const std::shared_ptr<const engine::AnimatorController>& animation, engine::GameObject& templates,
    const Links& links) {
    Raft r;
    engine::GameObject& root = kit.Make("Player Raft");
    r.root = &root;
    root.SetTag(std::string(SceneStrings::kPlayerTag));
    root.SetLayer(SceneLayers::kPlayerRaft);
    root.transform().SetPosition(links.start);
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Holds the raft at its starting height and stops collisions from tipping or turning it,
    // leaving movement along x and z.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                        engine::RigidbodyConstraints::FreezeRotation);
    Player& player = root.AddComponent<Player>();
    r.player = &player;
    auto& hull = root.AddComponent<engine::BoxCollider>();
    hull.SetTrigger(true);
    r.box = &root.AddComponent<ColliderCreator>();
    // The box and its maker are joined here, but the maker gets its list of cells only near the
    // end, once the grid exists.
    r.box->m_collider = &hull;
    r.movement = &root.AddComponent<PlayerMovement>();
    auto& guard = root.AddComponent<ShoreGuard>();
    guard.body = &body;
    r.camera = &root.AddComponent<CameraController>();
    auto& namer = root.AddComponent<RaftNamer>();
    auto& connector = root.AddComponent<RaftConnector>();
    auto& spots = root.AddComponent<UnitMovementPointsCreator>();

    // The sounds.
    engine::GameObject& sounds = kit.Make("Sounds", &root);
    player.raftPickupAudio = &Sound(kit, sounds, "RaftPickup", 0.4f);
    player.unitPickupAudio = &Sound(kit, sounds, "UnitPickup", 0.4f);
    player.explosionAudio = &Sound(kit, sounds, "Explosion", 1.0f);
    player.shoot1Audio = &Sound(kit, sounds, "Shoot1", 0.0f);
    player.shoot2Audio = &Sound(kit, sounds, "Shoot2", 0.0f);
    player.shoutAudio = &Sound(kit, sounds, "Shout", 1.0f);
    player.cannotCollectUnitAudio = &Sound(kit, sounds, "CannotCollectUnit", 0.4f);
    player.loseAudio = &Sound(kit, sounds, "Lose", 2.0f);
    player.shoot1Audio->SetLoop(true);
    player.shoot2Audio->SetLoop(true);
    auto& motion = Sound(kit, sounds, "RaftMotion", 0.0f);
    // Unlike the other sounds, this one starts on awake, looping and muted, so it is already
    // running when it is unmuted.
    motion.SetLoop(true);
    motion.SetMute(true);
    motion.SetPlayOnAwake(true);

    // The figures of the raft.
    const TuningData::Player& t = tuning.player;
    player.stats = t.stats;
    player.healthFactor = t.healthFactor;
    player.damageFactor = t.damageFactor;
    player.isTraining = links.isTraining;
    player.colliderCreator = r.box;
    player.movementController = r.movement;
    player.cameraController = r.camera;
    player.raftGenerator = links.raftGenerator;
    player.gameController = links.gameController;
    player.statsCanvas = links.statsCanvas;
    // A child of the root, so it travels with the raft; the battle camera below both follows it
    // and looks at it.
    engine::GameObject& zoom = kit.Make("Battle Zoom Point", &root);
    r.battleZoomInPoint = &zoom.transform();
    player.battleZoomInPoint = r.battleZoomInPoint;
    r.movement->joystick = links.joystick;
    r.movement->m_rigidbody = &body;
    r.movement->speed = t.speed;
    r.movement->fanFactor = t.fanFactor;
    r.movement->moveAudio = &motion;

    // The grid: copies of one cell, named in child order and wired to their neighbours.
    engine::GameObject& cellTemplate = MakeCellTemplate(kit, templates, player, pools, animation);
    engine::GameObject& holder = kit.Make("Cells", &root);
    auto& grid = root.AddComponent<RaftCreator>();
    grid.originalRaft = &cellTemplate;
    grid.parent = &holder.transform();
    grid.numberOfRows = t.rows;
    grid.numberOfColumns = t.columns;
    grid.GenerateRafts();
    // Read after GenerateRafts, since the holder is new and empty before it. The lists built from
    // this one keep its order.
    r.cells = holder.children();
    namer.raftParent = &holder.transform();
    // The names must be set before the cells are sorted by ring below, where level 5 cells are
    // stored by raft name and not by pointer.
    namer.SetUpNames();
    std::vector<RaftPart*> parts;
    parts.reserve(r.cells.size());
    // Keeps parts matched index for index with r.cells; some tools below take the objects and
    // others their RaftPart components.
    for (engine::GameObject* cell : r.cells) parts.push_back(cell->GetComponent<RaftPart>());
    connector.rafts = parts;
    // Needs the rafts list filled on the line before, and runs before any tool adds equipment to
    // the cells.
    connector.SetupNeighbours();

    // The walking spots of every cell.
    engine::GameObject& spotTemplate = kit.Make("Movement Points", &templates);
    // One spot near each corner of a cell, at 0.18 from its middle along each axis, slightly
    // outside the crew slots at 0.15.
    const glm::vec3 spotAt[] = {
        {0.18f, 0.07f, 0.18f}, {-0.18f, 0.07f, 0.18f}, {0.18f, 0.07f, -0.18f}, {-0.18f, 0.07f, -0.18f}};
    for (int i = 0; i < 4; ++i)
        kit.Make("Point " + std::to_string(i + 1), &spotTemplate).transform().SetLocalPosition(spotAt[i]);
    // Only the inputs are set here; CreatePoints is called after the assembly tools, so that it
    // cannot disturb the child order they count on.
    spots.rafts = parts;
    spots.movementPointsTemplate = &spotTemplate;

    // The assembly tools, in the order that keeps each cell's children where the tools look:
    // the magnet becomes child 4.
    auto& magnets = root.AddComponent<MagnetCreator>();
    magnets.rafts = parts;
    magnets.magnetTemplate = &RaftPieces::MakeMagnet(kit, templates, kMagnetRange);
    magnets.SetupMagnets();
    auto& tents = root.AddComponent<TentCreator>();
    tents.rafts = r.cells;
    tents.tentTemplate = &RaftPieces::MakeTent(kit, templates);
    tents.GoThroughRafts();
    auto& towers = root.AddComponent<TowerCreator>();
    towers.rafts = r.cells;
    towers.towerTemplate = &RaftPieces::MakeTower(kit, templates);
    towers.GoThroughRafts();
    auto& reds = root.AddComponent<RedTurretCreator>();
    reds.rafts = parts;
    // Red turrets differ from green and blue ones: they are not part of the cell template, so this
    // one is built with a null pool and the creator is given the red pool separately.
    reds.redTurretTemplate = &RaftPieces::MakeTurret(kit, templates, RaftPieces::Colour::Red, nullptr,
                                                     SceneLayers::kPlayerCrew, kit.cloth)
                                  .gameObject();
    reds.redTurretProjectilePool = pools.red;
    reds.SetupRedTurrets();
    auto& blues = root.AddComponent<BlueTurretCreator>();
    blues.rafts = parts;
    blues.SetupBlueTurrets();
    engine::GameObject& extraTemplate = kit.Make("Extra Units", &templates);
    // A null cell is passed because these slots are patterns to copy from and stand on no cell.
    for (int i = 0; i < kSlots; ++i) MakeSlot(kit, extraTemplate, nullptr, i, true, pools, animation);
    auto& extras = root.AddComponent<ExtraUnitsCreator>();
    extras.rafts = parts;
    extras.extraUnitsTemplate = &extraTemplate;
    extras.GoThroughRafts();
    auto& figures = root.AddComponent<NewUnitCreator>();
    figures.rafts = parts;
    figures.characterTemplate = &RaftPieces::MakeCharacter(
        kit, templates, "Character2", SceneLayers::kPlayerCrew, kit.skin, pools.crew, animation);
    figures.GoThorughRafts();
    auto& pace = root.AddComponent<UnitSetupCreator>();
    // Gathered this late so that slots which the tools above add to a part's units are included.
    // Moving it up could leave such slots without their setup.
    for (RaftPart* part : parts)
        for (engine::GameObject* slot : part->units) pace.units.push_back(slot->GetComponent<Unit>());
    pace.SetupUnits();
    auto& crewGuns = root.AddComponent<UnitProjectilePoolCreator>();
    crewGuns.unitProjectilePool = pools.crew;
    crewGuns.rafts = parts;
    auto& fans = root.AddComponent<FanCreator>();
    fans.rafts = parts;
    fans.joystick = links.joystick;
    fans.GoThorughRafts();
    auto& splashes = root.AddComponent<SplashPlacer>();
    splashes.raftParts = r.cells;
    splashes.splashTemplate = &kit.Shape(templates, "Splash", MeshNames::kWaterSplash, {0.0f, 0.0f, 0.0f},
                                         {0.75f, 0.01f, 0.75f}, kit.foam);
    splashes.PlaceSplashes();
    auto& outlines = root.AddComponent<OutlineCreator>();
    outlines.rafts = r.cells;
    outlines.newMaterials = {kit.rope};
    outlines.GoThroughRafts();
    auto& magnetPaint = root.AddComponent<MagnetMaterialSetter>();
    // This tool works on transforms, so it gets a list of its own. It must come after
    // SetupMagnets, as there are no magnets to paint before that.
    for (engine::GameObject* cell : r.cells) magnetPaint.rafts.push_back(&cell->transform());
    magnetPaint.component1Materials = {kit.magnetRed};
    magnetPaint.component2Materials = {kit.metal};
    magnetPaint.GoTroughMagnets();
    spots.CreatePoints();

    // The starting cell, in the middle of the grid, with the starting crew.
    for (engine::GameObject* cell : r.cells)
        if (!r.startCell || glm::length(cell->transform().localPosition()) <
                                glm::length(r.startCell->transform().localPosition()))
            r.startCell = cell;
    // The loop above kept the cell nearest the holder's origin. The comparison is strict, so when
    // cells are equally near, as around the centre of a grid with even sides, the first in child
    // order wins.
    r.startCell->SetActive(true);
    RaftPart& start = *r.startCell->GetComponent<RaftPart>();
    start.RefreshFences();
    // Switches on slots from index 0 up, each with its first character: a capacity of 2 fills
    // slots 0 and 1 and leaves 2 and 3 off. The index is not checked against the size of units.
    for (int i = 0; i < t.capacity; ++i) {
        engine::GameObject& slot = *start.units[static_cast<std::size_t>(i)];
        slot.SetActive(true);
        slot.GetComponent<Unit>()->TurnOnCharacter(1);
    }
    player.capacity = t.capacity;
    // Room for four, the slots of the single cell switched on so far, whereas capacity is the crew
    // already standing there.
    player.availableCapacity = kSlots;
    player.raftParts = r.cells;
    r.box->parts = r.cells;

    // The views: level 1 at the start, each later level once the raft reaches its ring of cells,
    // and the battle view over the fight's middle.
    engine::GameObject& views = kit.Make("Raft Views");
    // Both positions are local to the cells holder, so the rings do not depend on where the raft
    // starts in the world.
    const glm::vec3 startAt = r.startCell->transform().localPosition();
    auto& cameraLevels = root.AddComponent<CameraSetup>();
    cameraLevels.camControler = r.camera;
    // Index 0 stands for level 2, matching rings[0]; level 1 has no list because it is the view
    // the raft starts with.
    std::vector<engine::GameObject*>* lists[] = {&cameraLevels.level2, &cameraLevels.level3,
                                                 &cameraLevels.level4};
    for (engine::GameObject* cell : r.cells) {
        // Matched by equality, not by reaching at least that ring: with rings[0] at 1, the cells
        // directly around the start, diagonals included, go to level2, and a cell whose ring is
        // not in the tuning goes to no list.
        const int ring = Ring(*cell, startAt);
        for (std::size_t level = 0; level < 3; ++level)
            if (ring == tuning.camera.rings[level]) lists[level]->push_back(cell);
        // Level 5 bypasses CameraSetup and goes straight to the controller, as names instead of
        // objects.
        if (ring == tuning.camera.rings[3]) r.camera->level5.emplace_back(RaftPart::GetRaftName(*cell));
    }
    // Must follow the loop above, which fills the lists it works from.
    cameraLevels.SetupCamera();
    for (int level = 0; level < 5; ++level) {
        auto& view =
            kit.Make("Raft View " + std::to_string(level + 1), &views).AddComponent<engine::VirtualCamera>();
        const TuningData::View& v = tuning.camera.levels[static_cast<std::size_t>(level)];
        // Each view centres a little ahead of the raft (the stick's up is -x), where it is heading.
        engine::GameObject& ahead = kit.Make("View Target " + std::to_string(level + 1), &root);
        // The target is a child of the root, so it keeps its lead as the raft moves: an ahead of
        // 1.5 puts it at local x -1.5.
        ahead.transform().SetLocalPosition({-v.ahead, 0.0f, 0.0f});
        view.SetFollow(&ahead.transform());
        view.SetLookAt(&ahead.transform());
        view.SetFollowOffset(v.offset);
        view.SetFieldOfView(v.fieldOfView);
        // Level 1 above the resting battle view (5); the others below it until they are raised.
        view.SetPriority(level == 0 ? 10 : 1);
        r.levelViews[static_cast<std::size_t>(level)] = &view;
    }
    // Array indices run one behind the level numbers, so levelViews[1] is level 2. The level 1
    // view is not handed to the controller here.
    r.camera->camLevel2 = r.levelViews[1];
    r.camera->camLevel3 = r.levelViews[2];
    r.camera->camLevel4 = r.levelViews[3];
    r.camera->camLevel5 = r.levelViews[4];
    auto& battle = kit.Make("Battle View", &views).AddComponent<engine::VirtualCamera>();
    battle.SetFollow(r.battleZoomInPoint);
    battle.SetLookAt(r.battleZoomInPoint);
    // Starts with the offset of the smallest raft; the controller receives the offsets for all
    // five levels below, while the field of view is set here from entry 0 alone.
    battle.SetFollowOffset(tuning.camera.battle[0].offset);
    battle.SetFieldOfView(tuning.camera.battle[0].fieldOfView);
    // A fight of a grown raft is seen from farther off, so both rafts fit.
    for (std::size_t level = 0; level < 5; ++level) r.camera->battleOffsets[level] = tuning.camera.battle[level].offset;
    // Puts the battle view at its resting priority, below the 10 of level 1, so the raft view is
    // the one shown at the start.
    battle.SetPriority(CameraController::kBattleOffPriority);
    r.camera->battleCamera = &battle;
    r.battleView = &battle;
    return r;
}

}  // namespace scenes
