#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/IUnit.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {
class Animator;
class CloneMap;
class Rigidbody;
}  // namespace engine

/// What every crew member in a crew slot of a raft cell is, the player's `Unit` and the enemy's
/// `EnemyUnit` alike: its animator and body, the walking pace, the cell it walks on (`Cell`, the
/// cell kind of its raft), where it walks to, how it turns to a target and back, and whether it
/// is playing its death. How it walks and fights is the concrete unit's. Made for the two cell
/// kinds, `RaftPart` and `EnemyRaftPart`.
template <class Cell>
class CrewMember : public engine::Component, public IUnit {
public:
    /// Distance at which a walking spot counts as reached.
    static constexpr float kArrivalDistance = 0.5f;
    /// Rest at each reached spot before walking on, in seconds.
    static constexpr float kRestSeconds = 0.5f;

    // Scene values (the crew assembly sets the timing through Setup).
    /// Animator of the shown character.
    engine::Animator* m_animator = nullptr;
    /// Seconds between two walking steps.
    float refreshRate = 1.0f;
    float startDelay = 2.0f;
    float speed = 1.0f;
    /// The cell the unit walks on now (it stays a child of its own slot's cell).
    Cell* raftParent = nullptr;
    Cell* previousRaftParent = nullptr;
    engine::Rigidbody* m_rigidbody = nullptr;

    // Run-time state.
    glm::quat originalRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float refreshTime = 1.0f;
    bool shouldStartMoving = false;
    /// The spot the unit walks to; none while it stands.
    engine::Transform* currentMovementPoint = nullptr;
    engine::Transform* movingLookAtTarget = nullptr;
    /// The slot's place on its cell (local position); set in the scene, and again before the
    /// first frame.
    glm::vec3 startingPosition{0.0f};
    bool died = false;

    bool Died() const { return died; }

    // The first enabling comes before Start: walk at the set pace from the first step on.
    void Awake() override { refreshTime = refreshRate; }

    // IUnit.
    void LookAtTarget(const engine::Transform& target) override {
        originalRotation = transform().rotation();
        FaceAtOwnHeight(transform(), target.position());
    }
    // A unit that never turned to a target has nothing to go back to.
    void ReturnToOriginalRotation() override {
        const glm::quat& q = originalRotation;
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 0.0f) transform().SetRotation(q);
    }

    /// Takes (or adds) a kinematic body and its cell, then stores the timing.
    void Setup(float refreshR, float startD, float s);

protected:
    /// Turns `self` about the vertical axis to face `target`; nothing when it stands right on it.
    static void FaceAtOwnHeight(engine::Transform& self, const glm::vec3& target) {
        const glm::vec3 position = self.position();
        const glm::vec3 flat(target.x, position.y, target.z);
        if (flat == position) return;
        self.LookAt(flat);
    }
    /// Remaps every reference above for a template copy.
    void RemapCrew(const engine::CloneMap& map);
};
