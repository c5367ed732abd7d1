#pragma once
// The player's raft template made the way a scene builder makes it: the rig of the hand-built
// raft template (tests/fixtures/RaftTemplate.h) with its cells left out, and the cells made instead
// by the grid maker from one cell template, named, wired and dressed by the assembly tools while
// the scene is built. Only the cell at the grid's origin starts on board, with one crew member.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assembly/AssemblyTemplates.h"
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
#include "engine/Material.h"
#include "fixtures/RaftTemplate.h"

namespace assembly_test {

struct AssemblyPlan {
    int rows = 4;
    int columns = 4;
    /// Grid places (row, column) whose cells the camera set-up lists for levels 2, 3 and 4.
    std::vector<glm::ivec2> level2, level3, level4;
    int floatingUnits = 3;
};

/// Where the tent and the tower stand in their cell.
inline constexpr glm::vec3 kTentPosition{0.1f, 0.0f, 0.1f};
inline constexpr glm::vec3 kTowerPosition{-0.1f, 0.0f, -0.1f};

class AssembledRaft {
public:
    explicit AssembledRaft(AssemblyPlan setup = {})
        : setup_(std::move(setup)),
          raft_(RigOnly(setup_), [this](raft_test::RaftScene& r, engine::Scene& s) { Assemble(r, s); }) {}

    raft_test::RaftScene& raft() { return raft_; }
    raft_test::RaftScene* operator->() { return &raft_; }

    Templates templates;
    std::shared_ptr<engine::Material> fenceMaterial = std::make_shared<engine::Material>("Fence");
    std::shared_ptr<engine::Material> magnetMaterial1 = std::make_shared<engine::Material>("Magnet 1");
    std::shared_ptr<engine::Material> magnetMaterial2 = std::make_shared<engine::Material>("Magnet 2");
    RaftCreator* creator = nullptr;
    /// The starting cell's index in child order.
    int start = -1;

    /// Index of the cell at a grid place, or -1.
    int At(glm::ivec2 grid) { return raft_.CellAt(grid); }
    /// "Raft n" of the cell at a grid place.
    std::string NameAt(glm::ivec2 grid) { return raft_.cell(At(grid)).object->name(); }

private:
    static raft_test::RaftLayout RigOnly(const AssemblyPlan& a) {
        raft_test::RaftLayout setup;
        setup.cells = {};
        setup.active = {};
        setup.availableCapacity = 4;
        setup.floatingUnits = a.floatingUnits;
        return setup;
    }

    std::vector<engine::GameObject*> Objects(const std::vector<RaftPart*>& parts) {
        std::vector<engine::GameObject*> out;
        for (RaftPart* p : parts) out.push_back(&p->gameObject());
        return out;
    }
    std::vector<engine::GameObject*> Listed(const std::vector<glm::ivec2>& places) {
        std::vector<engine::GameObject*> out;
        for (glm::ivec2 g : places) out.push_back(raft_.cell(At(g)).object);
        return out;
    }

    void Assemble(raft_test::RaftScene& r, engine::Scene& s) {
        templates = BuildTemplates(s, r.player);
        engine::GameObject& cellHolder = *r.root->FindChild("Cells");
        engine::GameObject& tools = Make(s, "Raft Assembly", nullptr);

        // The grid, named and wired.
        creator = &tools.AddComponent<RaftCreator>();
        creator->originalRaft = templates.cell;
        creator->parent = &cellHolder.transform();
        creator->numberOfRows = setup_.rows;
        creator->numberOfColumns = setup_.columns;
        creator->GenerateRafts();
        r.root->GetComponent<RaftNamer>()->SetUpNames();
        std::vector<RaftPart*> parts;
        for (engine::GameObject* c : cellHolder.children()) parts.push_back(c->GetComponent<RaftPart>());
        auto& connector = *r.root->GetComponent<RaftConnector>();
        connector.rafts = parts;
        connector.SetupNeighbours();

        // Special pieces: the magnet first, so that it is every cell's child 4.
        auto& magnets = tools.AddComponent<MagnetCreator>();
        magnets.rafts = parts;
        magnets.magnetTemplate = templates.magnet;
        magnets.SetupMagnets();
        auto& tents = tools.AddComponent<TentCreator>();
        tents.rafts = Objects(parts);
        tents.tentTemplate = templates.tent;
        tents.localPos = kTentPosition;
        tents.GoThroughRafts();
        auto& towers = tools.AddComponent<TowerCreator>();
        towers.rafts = Objects(parts);
        towers.towerTemplate = templates.tower;
        towers.localPos = kTowerPosition;
        towers.GoThroughRafts();
        auto& reds = tools.AddComponent<RedTurretCreator>();
        reds.rafts = parts;
        reds.redTurretTemplate = templates.redTurret;
        reds.redTurretProjectilePool = templates.redPool;
        reds.SetupRedTurrets();
        auto& blues = tools.AddComponent<BlueTurretCreator>();
        blues.rafts = parts;
        blues.SetupBlueTurrets();
        auto& fans = tools.AddComponent<FanCreator>();
        fans.rafts = parts;
        fans.joystick = r.joystick;
        fans.GoThorughRafts();

        // Crew: the extra slots, a second figure in every slot, the pace of the cells' own crew.
        auto& extra = tools.AddComponent<ExtraUnitsCreator>();
        extra.rafts = parts;
        extra.extraUnitsTemplate = templates.extraUnits;
        extra.GoThroughRafts();
        auto& figures = tools.AddComponent<NewUnitCreator>();
        figures.rafts = parts;
        figures.characterTemplate = templates.character;
        figures.GoThorughRafts();
        auto& pace = tools.AddComponent<UnitSetupCreator>();
        for (RaftPart* p : parts)
            for (engine::GameObject* slot : p->GetUnits()) pace.units.push_back(slot->GetComponent<Unit>());
        pace.SetupUnits();
        auto& spots = *r.root->GetComponent<UnitMovementPointsCreator>();
        spots.rafts = parts;
        spots.CreatePoints();

        // Looks, and the camera's levels.
        auto& splashes = tools.AddComponent<SplashPlacer>();
        splashes.raftParts = Objects(parts);
        splashes.splashTemplate = templates.splash;
        splashes.PlaceSplashes();
        auto& outline = tools.AddComponent<OutlineCreator>();
        outline.rafts = Objects(parts);
        outline.newMaterials = {fenceMaterial};
        outline.GoThroughRafts();
        auto& paint = tools.AddComponent<MagnetMaterialSetter>();
        for (RaftPart* p : parts) paint.rafts.push_back(&p->transform());
        paint.component1Materials = {magnetMaterial1};
        paint.component2Materials = {magnetMaterial2, magnetMaterial1};
        paint.GoTroughMagnets();

        // The fixture's view of the cells, and the raft's lists of them.
        for (RaftPart* p : parts) {
            raft_test::Cell c;
            c.object = &p->gameObject();
            c.part = p;
            const glm::vec3 local = c.object->transform().localPosition();
            c.grid = {static_cast<int>(std::lround(local.x / kSpacing)),
                      static_cast<int>(std::lround(local.z / kSpacing))};
            c.leftFence = p->leftFence;
            c.rightFence = p->rightFence;
            c.frontFence = p->frontFence;
            c.backFence = p->backFence;
            c.bottomLeft = p->bottomLeftParticle;
            c.bottomRight = p->bottomRightParticle;
            c.upLeft = p->upLeftParticle;
            c.upRight = p->upRightParticle;
            c.slots = p->units;
            c.extraSlots = p->extraUnits;
            using raft_test::Piece;
            c.specials[static_cast<std::size_t>(Piece::Magnet)] = p->magnet;
            c.specials[static_cast<std::size_t>(Piece::Fan)] = p->fan;
            c.specials[static_cast<std::size_t>(Piece::Tower)] = p->tower;
            c.specials[static_cast<std::size_t>(Piece::Tent)] = p->tent;
            c.specials[static_cast<std::size_t>(Piece::GreenTurret)] = p->greenTurret;
            c.specials[static_cast<std::size_t>(Piece::BlueTurret)] = p->blueTurret;
            c.specials[static_cast<std::size_t>(Piece::RedTurret)] = p->redTurret;
            r.cells.push_back(c);
            r.player->raftParts.push_back(c.object);
            r.colliderCreator->parts.push_back(c.object);
        }

        auto& camera = tools.AddComponent<CameraSetup>();
        camera.level2 = Listed(setup_.level2);
        camera.level3 = Listed(setup_.level3);
        camera.level4 = Listed(setup_.level4);
        camera.camControler = r.camera;
        camera.SetupCamera();

        // On board: the cell at the origin with one crew member of the first kind.
        start = At({0, 0});
        if (start >= 0) {
            raft_test::Cell& first = r.cell(start);
            first.object->SetActive(true);
            first.slots.front()->SetActive(true);
            first.slots.front()->GetComponent<Unit>()->TurnOnCharacter(1);
            r.player->capacity = 1;
        }
    }

    AssemblyPlan setup_;
    raft_test::RaftScene raft_;
};

}  // namespace assembly_test
