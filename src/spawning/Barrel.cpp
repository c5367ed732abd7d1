/*
 * Runs a barrel's explosion in two halves: Explode hides the model and drops the collider while
 * the game object stays active, and the delayed ReturnToPool undoes both before it deactivates the
 * object.
 */
#include "spawning/Barrel.h"

#include "engine/CapsuleCollider.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

const engine::OperationTable& Barrel::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Barrel::Explode>("Explode"),
        engine::Op<&Barrel::ReturnToPool>("ReturnToPool"),
    };
    return table;
}

void Barrel::OnCloned(const engine::CloneMap& map) {
    barrel = map.Remap(barrel);
    explosionParticle = map.Remap(explosionParticle);
    m_collider = map.Remap(m_collider);
}

void Barrel::Explode() {
    if (barrel) barrel->SetActive(false);
    if (explosionParticle) explosionParticle->Play();
    if (m_collider) m_collider->SetEnabled(false);
    Invoke<&Barrel::ReturnToPool>(kReturnDelay);
}

void Barrel::ReturnToPool() {
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (m_collider) m_collider->SetEnabled(true);
    if (barrel) barrel->SetActive(true);
    // Deactivation comes last, so the barrel is already whole once the pool can see it as free.
    gameObject().SetActive(false);
}
