#pragma once
// A small world for one assembly tool at a time: three player cells copied from the cell template,
// two enemy cells, the templates the tools copy, a stick, a camera control, a saved record and the
// four entries of a raft objects screen. The tool under test sits alone on the inactive object
// "Tool", set up by the test while the scene is built; activating that object runs its pass.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assembly/AssemblyTemplates.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "meta/RaftObject.h"
#include "player/CameraController.h"
#include "progress/SaveManager.h"

namespace assembly_test {

class AssemblyWorld;
using Install = std::function<engine::Component&(AssemblyWorld&, engine::GameObject& tool)>;

class AssemblyWorld {
public:
    explicit AssemblyWorld(Install install, float templateYaw = 0.0f)
        : install_(std::move(install)), yaw_(templateYaw), fixture_([this](engine::Scene& s) { Build(s); }) {}

    engine::Runtime& runtime() { return fixture_.runtime(); }
    engine::Scene& scene() { return fixture_.scene(); }
    void Frames(int n) { fixture_.Frames(n); }
    engine::Log& log() { return runtime().services().log(); }
    /// Runs the tool's pass the way a scene does: its object becomes active.
    void Enable() { toolObject->SetActive(true); }
    void Disable() { toolObject->SetActive(false); }

    Templates templates;
    std::vector<RaftPart*> cells;  // "Raft 1" to "Raft 3"
    std::vector<EnemyRaftPart*> enemyCells;
    engine::Joystick* joystick = nullptr;
    CameraController* cameraControl = nullptr;
    std::vector<RaftObject*> raftObjects;
    engine::GameObject* toolObject = nullptr;
    engine::Component* tool = nullptr;

    std::vector<engine::GameObject*> CellObjects() const {
        std::vector<engine::GameObject*> out;
        for (RaftPart* c : cells) out.push_back(&c->gameObject());
        return out;
    }

    /// The whole scene as text: every object's place, name, activity and pose, and what the tools
    /// change in the components. Equal texts mean an unchanged template.
    std::string Fingerprint() {
        std::ostringstream out;
        for (engine::GameObject* root : scene().roots()) Describe(*root, 0, out);
        return out.str();
    }

private:
    static void Describe(engine::GameObject& o, int depth, std::ostringstream& out) {
        const glm::vec3 p = o.transform().localPosition();
        const glm::quat q = o.transform().localRotation();
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name()
            << (o.activeSelf() ? " on" : " off") << " (" << p.x << "," << p.y << "," << p.z << ") [" << q.w
            << "," << q.x << "," << q.y << "," << q.z << "] components " << o.components().size();
        if (auto* mesh = o.GetComponent<engine::MeshRenderer>()) {
            out << " materials";
            for (const auto& m : mesh->sharedMaterials()) out << " " << (m ? m->name() : "none");
        }
        if (auto* part = o.GetComponent<RaftPart>())
            out << " slots " << part->units.size() << "+" << part->extraUnits.size() << " magnet "
                << part->magnet << " tent " << part->tent << " tower " << part->tower << " red "
                << part->redTurret;
        if (auto* part = o.GetComponent<EnemyRaftPart>())
            out << " corners " << part->bottomLeftParticle << " " << part->bottomRightParticle << " "
                << part->upLeftParticle << " " << part->upRightParticle;
        if (auto* fan = o.GetComponent<Fan>()) out << " stick " << fan->joyStick;
        if (auto* gun = o.GetComponent<ProjectileSpawner>()) out << " pool " << gun->GetProjectilePool();
        if (auto* unit = o.GetComponent<Unit>())
            out << " pace " << unit->refreshRate << "/" << unit->startDelay << "/" << unit->speed
                << " second " << unit->GetCharacter2();
        if (auto* icon = o.GetComponent<RaftObject>()) out << " icon " << icon->m_image->sprite();
        if (auto* camera = o.GetComponent<CameraController>())
            out << " levels " << camera->level2.size() << "/" << camera->level3.size() << "/"
                << camera->level4.size();
        out << "\n";
        for (engine::GameObject* child : o.children()) Describe(*child, depth + 1, out);
    }

    void Build(engine::Scene& s) {
        templates = BuildTemplates(s, nullptr, 3, yaw_);
        engine::GameObject& holder = Make(s, "Cells", nullptr);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& cell = s.Instantiate(*templates.cell, &holder);
            cell.SetName("Raft " + std::to_string(i + 1));
            cell.transform().SetLocalPosition({0.0f, 0.0f, kSpacing * static_cast<float>(i)});
            cell.SetActive(true);
            cells.push_back(cell.GetComponent<RaftPart>());
        }
        engine::GameObject& enemyHolder = Make(s, "Enemy Cells", nullptr, false);
        for (int i = 0; i < 2; ++i)
            enemyCells.push_back(&BuildEnemyCell(s, "Enemy Raft " + std::to_string(i + 1), &enemyHolder));

        joystick = &Make(s, "Joystick", nullptr).AddComponent<engine::Joystick>();
        cameraControl = &Make(s, "Camera Control", nullptr).AddComponent<CameraController>();
        engine::GameObject& screen = Make(s, "Raft Objects", nullptr);
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& entry = Make(s, "Entry " + std::to_string(i + 1), &screen);
            auto& icon = entry.AddComponent<RaftObject>();
            icon.m_image = &entry.AddComponent<engine::Image>();
            icon.unlockedImage = &Make(s, "Badge", &entry).AddComponent<engine::Image>();
            icon.onImage = "shown";
            icon.offImage = "hidden";
            icon.unlocked = "open";
            icon.locked = "closed";
            icon.TurnOff();
            raftObjects.push_back(&icon);
        }
        toolObject = &Make(s, "Tool", nullptr, false);
        tool = &install_(*this, *toolObject);
        // Last: the manager moves itself out of the scene's roots as it wakes.
        Make(s, "Save", nullptr).AddComponent<SaveManager>();
    }

    Install install_;
    float yaw_;
    fixtures::SceneFixture fixture_;
};

}  // namespace assembly_test
