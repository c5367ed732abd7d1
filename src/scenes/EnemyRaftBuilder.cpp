/*
 * Assembles an enemy raft as one object tree and leaves it inactive, ready to be pooled or copied.
 * Build sets up the root's components, prepares a single cell with its crew slots and specials,
 * and has the grid component fill the raft from that cell. It then sorts the resulting cells from
 * the centre outward and hands that one order to the neighbour wiring, the Enemy, the collider
 * maker and the dressing tools. Changes common to the cells belong in the cell template, before
 * the grid is generated. Copy clones a finished raft instead of repeating these steps.
 */
#include "scenes/EnemyRaftBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assembly/MaterialChanger.h"
#include "assembly/ParticleCreator.h"
#include "assembly/RaftCreator.h"
#include "enemy/Enemy.h"
#include "enemy/EnemyMovement.h"
#include "enemy/EnemyUnit.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "meta/MarkerOnBox.h"
#include "meta/Target.h"
#include "raft/ColliderCreator.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftNamer.h"
#include "scenes/RaftPieces.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneStrings.h"
#include "scenes/TuningData.h"
#include "scenes/WeaponPools.h"
#include "weapons/FireDirectionFixer.h"
#include "weapons/ProjectilePoolFixer.h"
#include "weapons/Turret.h"

namespace scenes {
namespace {

constexpr int kSlots = 4;
constexpr float kMagnetRange = 2.5f;

// Makes one crew slot, inactive, with its body, unit and character. The index picks the corner:
// its remainder by 2 gives x and its half gives z, so 0 to 3 stand at (-0.15, -0.15), (0.15,
// -0.15), (-0.15, 0.15) and (0.15, 0.15). An index of 4 or more would land on the z of slots 2 and
// 3 again.
engine::GameObject& MakeSlot(SceneKit& kit, engine::GameObject& holder, EnemyRaftPart& cell, int i,
                             const WeaponPools& pools,
                             const std::shared_ptr<const engine::AnimatorController>& animation) {
    engine::GameObject& slot = kit.Make("Unit " + std::to_string(i + 1), &holder, false);
    const glm::vec3 at{i % 2 == 0 ? -0.15f : 0.15f, 0.07f, i / 2 == 0 ? -0.15f : 0.15f};
    slot.transform().SetLocalPosition(at);
    auto& body = slot.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                        engine::RigidbodyConstraints::FreezeRotation);
    auto& unit = slot.AddComponent<EnemyUnit>();
    unit.raftParent = &cell;
    unit.m_rigidbody = &body;
    // The same local value as the transform's, so it is relative to the holder and not a world
    // position.
    unit.startingPosition = at;
    // The crew's pace, the same as the player's crew.
    unit.refreshRate = 0.01f;
    unit.startDelay = 2.0f;
    unit.speed = 0.01f;
    engine::GameObject& character = RaftPieces::MakeCharacter(kit, slot, "Character", SceneLayers::kEnemyCrew,
                                                              kit.enemySkin, pools.crew, animation);
    unit.m_animator = character.GetComponent<engine::Animator>();
    return slot;
}

// Makes the one cell that the grid is filled from. The calls run in the child order the header
// lists, so keep that order when adding to a cell. The enemy must already exist, because the part
// stores its address here.
engine::GameObject& MakeCellTemplate(SceneKit& kit, engine::GameObject& templates, Enemy& enemy,
                                     const WeaponPools& pools,
                                     const std::shared_ptr<const engine::AnimatorController>& animation) {
    engine::GameObject& cell =
        RaftPieces::MakeCell(kit, templates, "Enemy Raft Cell", SceneLayers::kEnemyRaft);
    auto& part = cell.AddComponent<EnemyRaftPart>();
    part.enemy = &enemy;
    RaftPieces::MakeDeck(kit, cell, false);
    RaftPieces::MakeFences(kit, cell, part);

    engine::GameObject& specials = kit.Make("Specials", &cell);
    part.magnet = &RaftPieces::MakeMagnet(kit, specials, kMagnetRange);
    part.fan = &RaftPieces::MakeFan(kit, specials);
    part.tower = &RaftPieces::MakeTower(kit, specials);
    part.tent = &RaftPieces::MakeTent(kit, specials);
    // The green turret is given its pool at once, while red and blue are built with none; Build
    // passes the pools of the three colours to the ProjectilePoolFixer on the raft's root.
    part.greenTurret = &RaftPieces::MakeTurret(kit, specials, RaftPieces::Colour::Green, pools.green,
                                               SceneLayers::kEnemyCrew, kit.enemyCloth)
                            .gameObject();
    part.redTurret = &RaftPieces::MakeTurret(kit, specials, RaftPieces::Colour::Red, nullptr,
                                             SceneLayers::kEnemyCrew, kit.enemyCloth)
                          .gameObject();
    part.blueTurret = &RaftPieces::MakeTurret(kit, specials, RaftPieces::Colour::Blue, nullptr,
                                              SceneLayers::kEnemyCrew, kit.enemyCloth)
                           .gameObject();

    engine::GameObject& units = kit.Make("Units", &cell);
    engine::GameObject& extra = kit.Make("Extra Units", &cell);
    // Each pass makes a slot for both lists, so a unit and the extra unit of the same index have
    // the same local position under their two holders.
    for (int i = 0; i < kSlots; ++i) {
        part.units.push_back(&MakeSlot(kit, units, part, i, pools, animation));
        part.AddExtraUnit(&MakeSlot(kit, extra, part, i, pools, animation));
    }
    engine::GameObject& spots = kit.Make("Movement Points", &cell);
    // Two diagonally opposite points at the height of the crew slots, a little further out than
    // the slots' 0.15.
    const glm::vec3 spotAt[] = {{0.18f, 0.07f, 0.18f}, {-0.18f, 0.07f, -0.18f}};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& spot = kit.Make("Point " + std::to_string(i + 1), &spots);
        spot.transform().SetLocalPosition(spotAt[i]);
        part.AddUnitPoint(&spot.transform());
    }
    return cell;
}

// The template's neighbour wiring: every cell one grid step away on a side, in list order.
void Connect(const std::vector<EnemyRaftPart*>& cells) {
    // Dividing an offset by the grid distance turns it into whole steps, and rounding removes the
    // float error: an offset of (0, 0, d) becomes x 0, z 1. This holds only while the grid is laid
    // out with this same distance.
    const float d = RaftCreator::kDefaultDistance;
    for (EnemyRaftPart* c : cells) {
        const glm::vec3 at = c->transform().localPosition();
        for (EnemyRaftPart* o : cells) {
            const glm::vec3 step = (o->transform().localPosition() - at) / d;
            const int x = static_cast<int>(std::lround(step.x));
            const int z = static_cast<int>(std::lround(step.z));
            engine::GameObject* other = &o->gameObject();
            // Towards +z is RN, -z is LN, +x is BN and -x is FN. The cell itself (0, 0) and
            // diagonals such as (1, 1) match no side and are skipped. Each ordered pair is
            // visited, so links come out mutual: if one cell is another's RN, that other is its
            // LN.
            if (x == 0 && z == 1)
                c->SetRN(other);
            else if (x == 0 && z == -1)
                c->SetLN(other);
            else if (x == 1 && z == 0)
                c->SetBN(other);
            else if (x == -1 && z == 0)
                c->SetFN(other);
            else
                continue;
            // Reached only for the four sides. Neighbours are added in the order of the list
            // passed in, which is from the centre outward.
            c->AddN(other);
        }
    }
}

}  // namespace

Enemy& EnemyRaftBuilder::Build(SceneKit& kit, const TuningData& tuning, const WeaponPools& pools,
                               const std::shared_ptr<const engine::AnimatorController>& animation,
                               engine::GameObject& templates, const std::string& name, const Links& links) {
    // The one choice between boss and ordinary raft; the grid size, stats, factors and
    // acceleration below come from it.
    const TuningData::Enemy& t = links.isBoss ? tuning.boss : tuning.enemy;
    engine::GameObject& root = kit.Make(name);
    root.SetTag(std::string(SceneStrings::kEnemyRaftTag));
    root.SetLayer(SceneLayers::kEnemyRaft);
    root.transform().SetPosition(links.park);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    Enemy& enemy = root.AddComponent<Enemy>();
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetAcceleration(t.acceleration);
    agent.SetSpeed(EnemyMovement::kPatrolSpeed);
    auto& movement = root.AddComponent<EnemyMovement>();
    auto& hull = root.AddComponent<engine::BoxCollider>();
    hull.SetTrigger(true);
    auto& box = root.AddComponent<ColliderCreator>();
    box.m_collider = &hull;
    box.m_navMeshAgent = &agent;

    enemy.stats = t.stats;
    enemy.healthFactor = t.healthFactor;
    enemy.damageFactor = t.damageFactor;
    enemy.isBoss = links.isBoss;
    enemy.isTraning = links.isTraining;
    enemy.colliderCreator = &box;
    enemy.movementController = &movement;
    enemy.gameController = links.gameController;
    movement.player = links.player;
    movement.m_enemy = &enemy;
    movement.checkMovementFrequency = t.checkMovementFrequency;

    // The grid, named in child order and listed from the starting cell outward.
    engine::GameObject& cellTemplate = MakeCellTemplate(kit, templates, enemy, pools, animation);
    engine::GameObject& holder = kit.Make("Cells", &root);
    // GenerateRafts takes no arguments, so the template, the parent and the size have to be on the
    // component before the call. The cells appear under the holder, which is why naming and
    // listing follow it.
    auto& grid = root.AddComponent<RaftCreator>();
    grid.originalRaft = &cellTemplate;
    grid.parent = &holder.transform();
    grid.numberOfRows = t.rows;
    grid.numberOfColumns = t.columns;
    grid.GenerateRafts();
    auto& namer = root.AddComponent<RaftNamer>();
    namer.raftParent = &holder.transform();
    namer.SetUpNames();
    namer.SetEnabled(false);  // the names never change; a raft taken from the pool keeps them
    // A copy of the child list: sorting it leaves the child order under the holder, and the names
    // given from it, as they were.
    std::vector<engine::GameObject*> cells = holder.children();
    // Orders by squared distance from the raft's centre, then by angle. Cells of one ring can
    // differ by a rounding error, so distances within 1e-4 count as equal; distinct rings must lie
    // further apart than that for the order to be consistent. The four side cells come out as -z,
    // +x, +z, -x, from their angles of -90, 0, 90 and 180 degrees.
    std::stable_sort(cells.begin(), cells.end(), [](engine::GameObject* a, engine::GameObject* b) {
        const glm::vec3 p = a->transform().localPosition(), q = b->transform().localPosition();
        const float da = p.x * p.x + p.z * p.z, db = q.x * q.x + q.z * q.z;
        if (std::abs(da - db) > 1e-4f) return da < db;
        return std::atan2(p.z, p.x) < std::atan2(q.z, q.x);
    });
    std::vector<EnemyRaftPart*> parts;
    // Keeps the sorted order, so parts[i] is the component of cells[i]. Each child of the holder
    // needs an EnemyRaftPart, since Connect uses the pointers without a check.
    for (engine::GameObject* cell : cells) parts.push_back(cell->GetComponent<EnemyRaftPart>());
    Connect(parts);
    enemy.raftParts = cells;
    box.parts = cells;

    auto& corners = root.AddComponent<ParticleCreator>();
    corners.parts = parts;
    // The signs agree with the sides in Connect: bottom goes with +0.5, as BN lies towards +x, and
    // left with -0.5, as LN lies towards -z.
    corners.bottomLeftParticleTemplate = &RaftPieces::MakeCorner(kit, templates, "Bottom Left", 0.5f, -0.5f);
    corners.bottomRightParticleTemplate = &RaftPieces::MakeCorner(kit, templates, "Bottom Right", 0.5f, 0.5f);
    corners.upLeftParticleTemplate = &RaftPieces::MakeCorner(kit, templates, "Upper Left", -0.5f, -0.5f);
    corners.upRightParticleTemplate = &RaftPieces::MakeCorner(kit, templates, "Upper Right", -0.5f, 0.5f);
    corners.GoThroughRafts();
    auto& fanPaint = root.AddComponent<MaterialChanger>();
    fanPaint.rafts = parts;
    fanPaint.newBaseMaterials = {kit.enemyCloth};
    fanPaint.newEngineMaterials = {kit.metal};
    fanPaint.newProppelerMaterials = {kit.red};
    fanPaint.GoThroughRafts();
    auto& fixer = root.AddComponent<ProjectilePoolFixer>();
    // The numbering is green, blue, red, which differs from the green, red, blue order in which
    // the cell's turrets are made.
    fixer.pool1 = pools.green;
    fixer.pool2 = pools.blue;
    fixer.pool3 = pools.red;
    fixer.rafts = parts;
    auto& aim = root.AddComponent<FireDirectionFixer>();
    aim.newPosition = {0.0f, 0.0f, 0.3f};  // the crew gun's aim point, straight ahead of the barrel
    aim.rafts = parts;

    // The off-screen indicator's marker, on the deck over the middle of the raft's box.
    engine::GameObject& marker = kit.Make("Marker", &root);
    marker.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    // Here the player field holds this raft's own root, not the player's raft.
    marker.AddComponent<Target>().player = &root;
    marker.AddComponent<MarkerOnBox>().box = &hull;

    // The starting cell on, with its edges and one crew member, as a raft waits in its pool.
    cells.front()->SetActive(true);
    // Index 0 is the cell nearest the centre in both lists, so the grid must hold at least one
    // cell. The two figures below match what is on: one crew member, and the kSlots places of one
    // cell.
    parts.front()->RefreshFences();
    parts.front()->units.front()->SetActive(true);
    enemy.capacity = 1;
    enemy.availableCapacity = kSlots;
    root.SetActive(false);
    return enemy;
}

// Clones the whole tree, so the grid, the wiring and the dressing are not run again. The name and
// the position are set explicitly, and the result is the clone's own Enemy, found on its root,
// where Build puts it.
Enemy& EnemyRaftBuilder::Copy(SceneKit& kit, Enemy& original, const std::string& name) {
    engine::GameObject& copy = kit.scene().Instantiate(original.gameObject());
    copy.SetName(name);
    copy.transform().SetPosition(original.transform().position());
    return *copy.GetComponent<Enemy>();
}

}  // namespace scenes
