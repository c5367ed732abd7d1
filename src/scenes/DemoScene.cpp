#include "scenes/DemoScene.h"

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "scenes/DemoBuoy.h"
#include "scenes/DemoGate.h"
#include "scenes/DemoHarbour.h"

namespace scenes {

void DemoScene::Build(engine::Scene& scene) {
    auto& harbour = scene.CreateObject("Harbour");
    auto& harbourComponent = harbour.AddComponent<DemoHarbour>();

    auto& gate = scene.CreateObject("Gate");
    gate.transform().SetPosition({0, 0, 0});
    auto& box = gate.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 2, 6});
    box.SetTrigger(true);
    gate.AddComponent<DemoGate>();

    // Waypoints on either side of the gate, so the buoys pass through it.
    const glm::vec3 west{-8, 0, 0}, east{8, 0, 0};
    const char* names[] = {"Red buoy", "Green buoy", "Yellow buoy"};
    for (int i = 0; i < 3; ++i) {
        auto& buoy = scene.CreateObject(names[i]);
        float z = -2.0f + 2.0f * static_cast<float>(i);
        buoy.transform().SetPosition(west + glm::vec3(0, 0, z));
        auto& body = buoy.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        auto& capsule = buoy.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.2f);
        auto& mover = buoy.AddComponent<DemoBuoy>();
        mover.waypoints = {east + glm::vec3(0, 0, z), west + glm::vec3(0, 0, z)};
        harbourComponent.buoys.push_back(&mover);
    }
}

}  // namespace scenes
