/*
 * Equips a crew member with a body, its cell and its timing, and remaps its references when a
 * template is copied. The member templates are defined here, so a further cell kind needs its own
 * instantiation at the end to link.
 */
#include "raft/CrewMember.h"

#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/Rigidbody.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftPart.h"

template <class Cell>
void CrewMember<Cell>::Setup(float refreshR, float startD, float s) {
    // A repeated call keeps the body and cell already set and replaces just the timing. A body
    // found on the object keeps its own settings.
    if (!m_rigidbody) m_rigidbody = GetComponent<engine::Rigidbody>();
    if (!m_rigidbody) {
        m_rigidbody = &gameObject().template AddComponent<engine::Rigidbody>();
        m_rigidbody->SetKinematic(true);
        m_rigidbody->SetUseGravity(false);
        m_rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                                    engine::RigidbodyConstraints::FreezeRotation);
    }
    // Unit, crew holder, cell.
    if (!raftParent) {
        // With fewer than two ancestors `raftParent` stays null.
        engine::Transform* cell = transform().parent();
        if (cell) cell = cell->parent();
        if (cell) raftParent = cell->gameObject().template GetComponent<Cell>();
    }
    refreshRate = refreshR;
    startDelay = startD;
    speed = s;
}

template <class Cell>
void CrewMember<Cell>::RemapCrew(const engine::CloneMap& map) {
    m_animator = map.Remap(m_animator);
    raftParent = map.Remap(raftParent);
    previousRaftParent = map.Remap(previousRaftParent);
    m_rigidbody = map.Remap(m_rigidbody);
    currentMovementPoint = map.Remap(currentMovementPoint);
    movingLookAtTarget = map.Remap(movingLookAtTarget);
}

template class CrewMember<RaftPart>;
template class CrewMember<EnemyRaftPart>;
