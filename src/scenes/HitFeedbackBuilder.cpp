/*
 * Sets up the HitFeedback component with the rafts it watches, the flash material and two
 * fixed-size pools made in advance: number labels on the canvas and splinter bursts in the world.
 */
#include "scenes/HitFeedbackBuilder.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/HitFeedback.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneKit.h"

namespace scenes {

HitFeedback& HitFeedbackBuilder::Build(SceneKit& kit, engine::GameObject& canvas, Player& player,
                                       const std::vector<Enemy*>& enemies) {
    engine::GameObject& holder = kit.Fill(canvas, "Hit Numbers").gameObject();
    auto& feedback = holder.AddComponent<HitFeedback>();
    feedback.player = &player;
    feedback.enemies = enemies;
    // A warm white, brighter than any plank in the sun.
    feedback.flash = std::make_shared<engine::Material>("Hit Flash", engine::Color{1.0f, 0.96f, 0.86f, 1.0f});
    for (int i = 0; i < kNumbers; ++i) {
        engine::RectTransform& rect =
            kit.Element(holder, "Hit Number " + std::to_string(i + 1), {0.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 90.0f});
        // A centred pivot puts the middle of the label, not a corner, on the position it is given.
        rect.SetPivot({0.5f, 0.5f});
        // The empty text shows nothing until a number is written; the component's enemyLoss colour
        // is just the starting colour.
        feedback.numbers.push_back(&kit.Label(rect.gameObject(), "", 84, feedback.enemyLoss));
    }
    engine::GameObject& bursts = kit.Make("Splinters");
    for (int i = 0; i < kSplinters; ++i) {
        engine::GameObject& burst = kit.Make("Splinter Burst " + std::to_string(i + 1), &bursts);
        auto& effect = burst.AddComponent<engine::ParticleSystem>();
        // A burst waits to be started and does not repeat. It emits for 0.08 seconds and its
        // particles live 0.45, so it is gone about 0.53 seconds after its start.
        effect.SetPlayOnAwake(false);
        effect.SetLoop(false);
        effect.SetDuration(0.08f);
        effect.SetStartLifetime(0.45f);
        // Not drawn itself: it gives the burst the colour of wood.
        auto& colour = burst.AddComponent<engine::MeshRenderer>(MeshNames::kRaftPlank,
                                                                std::vector<std::shared_ptr<engine::Material>>{kit.plank});
        colour.SetEnabled(false);
        burst.transform().SetLocalScale(glm::vec3(0.5f));
        feedback.splinters.push_back(&effect);
    }
    return feedback;
}

}  // namespace scenes
