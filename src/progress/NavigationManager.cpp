/*
 * Deals out movement points from a working list and refills that list from a full copy once it is
 * empty. The three draws differ in how they choose an index, but each removes its entry from the
 * list, so it cannot come again before a refill. Awake has to run before the first draw, because
 * it copies the list as it stands: a point already drawn would be missing from later refills.
 */
#include "progress/NavigationManager.h"

#include <glm/glm.hpp>

#include "engine/CloneMap.h"
#include "engine/Runtime.h"

void NavigationManager::OnSceneBuilt() {
    originalMovementPoints.reserve(movementPoints.size());  // copied when a pooled raft first wakes
}

void NavigationManager::Awake() {
    originalMovementPoints = movementPoints;
}

// Both lists are remapped, since a refill overwrites the working list with the full one and would
// bring back unmapped pointers.
void NavigationManager::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(movementPoints);
    map.RemapAll(originalMovementPoints);
}

// The index must be below the list's size, as nothing here checks it. Erasing keeps the remaining
// order, on which ties and first matches depend.
engine::Transform* NavigationManager::TakeAt(std::size_t index) {
    engine::Transform* point = movementPoints[index];
    movementPoints.erase(movementPoints.begin() + static_cast<std::ptrdiff_t>(index));
    return point;
}

void NavigationManager::CheckIfListEmpty() {
    if (movementPoints.empty()) ResetList();
}

void NavigationManager::ResetList() {
    movementPoints = originalMovementPoints;
}

engine::Transform* NavigationManager::GetPoint() {
    CheckIfListEmpty();
    // Still empty after the refill means that the full list has no entries either; callers get
    // null.
    if (movementPoints.empty()) {
        services().log().Write("NavigationManager \"" + gameObject().name() +
                               "\" has no movement points; give every patrol area at least one");
        return nullptr;
    }
    const int index = services().random().Range(0, static_cast<int>(movementPoints.size()));
    return TakeAt(static_cast<std::size_t>(index));
}

engine::Transform* NavigationManager::GetFurthestPoint(const engine::Transform& me) {
    CheckIfListEmpty();
    if (movementPoints.empty()) {
        services().log().Write("NavigationManager \"" + gameObject().name() +
                               "\" has no movement points; give every patrol area at least one");
        return nullptr;
    }
    const glm::vec3 from = me.position();
    std::size_t best = 0;
    float bestDistance = glm::distance(from, movementPoints[0]->position());
    for (std::size_t i = 1; i < movementPoints.size(); ++i) {
        const float d = glm::distance(from, movementPoints[i]->position());
        // Distances 4, 9, 9 choose index 1.
        if (d > bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return TakeAt(best);
}

engine::Transform* NavigationManager::GetPointToRunAway(const engine::Transform& me,
                                                        const engine::Transform& chaser,
                                                        std::string_view current) {
    const glm::vec3 mine = me.position();
    const glm::vec3 theirs = chaser.position();
    // The second attempt always works on a full deck, so the search ends after two at most.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CheckIfListEmpty();
        auto suitable = [&](const engine::Transform& p) {
            const glm::vec3 at = p.position();
            return glm::distance(at, mine) < glm::distance(at, theirs) && p.gameObject().name() != current;
        };
        // Takes the first match in list order, not the nearest: suitable points at 40, 20 and 10
        // give the one at 20.
        for (std::size_t i = 0; i < movementPoints.size(); ++i)
            if (suitable(*movementPoints[i]) && glm::distance(movementPoints[i]->position(), mine) < 30.0f)
                return TakeAt(i);
        for (std::size_t i = 0; i < movementPoints.size(); ++i)
            if (suitable(*movementPoints[i])) return TakeAt(i);
        // With 2 of 5 points left and none suitable, the sizes differ, so the list is refilled and
        // searched again; at 5 of 5 a random point is drawn.
        if (movementPoints.size() == originalMovementPoints.size()) return GetPoint();
        ResetList();
    }
    return GetPoint();
}
