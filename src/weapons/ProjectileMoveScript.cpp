#include "weapons/ProjectileMoveScript.h"

#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "weapons/Muzzle.h"
#include "weapons/ObjectPool.h"

namespace {

constexpr const char* kReturnToPool = "ReturnToPool";

// The effect of a flash: on the flash itself, or else on its first child.
engine::ParticleSystem* FlashEffect(const engine::GameObject& flash) {
    if (auto* p = flash.GetComponent<engine::ParticleSystem>()) return p;
    if (flash.childCount() > 0) return flash.GetChild(0).GetComponent<engine::ParticleSystem>();
    return nullptr;
}

}  // namespace

const engine::OperationTable& ProjectileMoveScript::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&ProjectileMoveScript::ReturnToPool>(kReturnToPool),
    };
    return table;
}

void ProjectileMoveScript::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    // Components switch on in the order they were added, and the launch runs as this one does:
    // a sound source added after it is not on yet and cannot play the launch sound.
    bool passedThis = false;
    for (const auto& c : gameObject().components()) {
        if (c.get() == this) passedThis = true;
        if (passedThis && dynamic_cast<const engine::AudioSource*>(c.get()) && !shotSFX.empty()) {
            services().log().Write("Projectile \"" + gameObject().name() +
                                   "\": its AudioSource comes after its ProjectileMoveScript, so the launch "
                                   "sound cannot play; add the AudioSource first");
            break;
        }
    }
}

void ProjectileMoveScript::OnEnable() {
    Launch();
}

void ProjectileMoveScript::OnDisable() {
    // A projectile taken off from outside must not be cut short by its old timer when it flies again.
    CancelInvoke(kReturnToPool);
}

void ProjectileMoveScript::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(trails);
    muzzleParticles = map.Remap(muzzleParticles);
    body_ = nullptr;
}

void ProjectileMoveScript::Launch() {
    collided = false;
    speed = originalSpeed;
    if (!body_) body_ = GetComponent<engine::Rigidbody>();
    if (body_) body_->SetKinematic(false);

    for (engine::GameObject* entry : trails) {
        if (!entry) continue;
        entry->SetParent(&gameObject(), true);
        if (auto* trail = entry->GetComponent<engine::TrailRenderer>()) {
            trail->SetEmitting(true);
            entry->SetActive(true);
            entry->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        if (auto* particles = entry->GetComponent<engine::ParticleSystem>()) particles->Play();
    }

    if (accuracy != 100.0f) DrawSpread();
    FlashMuzzle();

    if (!shotSFX.empty())
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(shotSFX);

    CancelInvoke(kReturnToPool);
    if (maxFlightTime > 0.0f) Invoke(kReturnToPool, maxFlightTime);
}

void ProjectileMoveScript::DrawSpread() {
    // Each axis draws a value and then a sign bit; the draws are kept as they are so that a
    // seeded run shoots the same spread.
    engine::Random& random = services().random();
    const float s = 1.0f - accuracy / 100.0f;
    float v = random.Range(-s, s);
    offset = random.Range(0, 2) == 0 ? glm::vec3(0.0f, -v, 0.0f) : glm::vec3(0.0f, v, 0.0f);
    v = random.Range(-s, s);
    offset.z = random.Range(0, 2) == 0 ? -v : v;
}

void ProjectileMoveScript::FlashMuzzle() {
    if (!muzzleParticles) return;
    engine::GameObject* flash = muzzleParticles->GetObjectFromPool();
    if (!flash) return;
    engine::Transform& t = flash->transform();
    const glm::vec3 position = transform().position();
    t.SetPosition(position);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.LookAt(position + transform().forward() + offset, glm::vec3(0.0f, 1.0f, 0.0f));
    flash->SetActive(true);
    auto* muzzle = flash->GetComponent<Muzzle>();
    if (!muzzle) {
        services().log().Write("Muzzle flash \"" + flash->name() +
                               "\" has no Muzzle component, so it never returns to its pool; add one");
        return;
    }
    // A flash without an effect has nothing to show: it goes back at the next frame.
    const engine::ParticleSystem* effect = FlashEffect(*flash);
    muzzle->ReturnToPool(effect ? effect->duration() : 0.0f);
}

void ProjectileMoveScript::FixedUpdate() {
    if (speed == 0.0f) return;
    const glm::vec3 step = (transform().forward() + offset) * speed * time().fixedDeltaTime();
    if (body_)
        body_->MovePosition(body_->position() + step);
    else
        transform().Translate(step);
}

void ProjectileMoveScript::OnTriggerEnter(engine::Collider& other) {
    Impact(other.gameObject());
}

void ProjectileMoveScript::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Impact(*collision.gameObject);
}

void ProjectileMoveScript::Impact(const engine::GameObject& other) {
    if (collided || other.CompareTag(kBulletTag)) return;
    collided = true;
    if (!hitSFX.empty())
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(hitSFX);
    for (engine::GameObject* entry : trails) {
        if (!entry) continue;
        if (auto* trail = entry->GetComponent<engine::TrailRenderer>()) {
            trail->Clear();
            trail->SetEmitting(false);
            entry->SetActive(false);
        }
        if (auto* particles = entry->GetComponent<engine::ParticleSystem>()) particles->Stop();
    }
    speed = 0.0f;
    if (body_) body_->SetKinematic(true);
    ReturnToPool();
}

void ProjectileMoveScript::ReturnToPool() {
    CancelInvoke(kReturnToPool);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    gameObject().SetActive(false);
}
