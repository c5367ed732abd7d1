/*
 * Lays out copies of one cell on a grid centred near the holder's origin, in a single pass. Height
 * and rotation come from the original, while its x and z are not used.
 */
#include "assembly/RaftCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"

namespace {

// The walk starts at the object itself, so the original counts as within itself. A null object
// gives false.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

}  // namespace

void RaftCreator::OnCloned(const engine::CloneMap& map) {
    originalRaft = map.Remap(originalRaft);
    parent = map.Remap(parent);
}

void RaftCreator::GenerateRafts() {
    if (!done_) {
        done_ = true;
        engine::GameObject* holder = parent ? &parent->gameObject() : nullptr;
        if (!originalRaft) {
            TemplateLookup::Missing(gameObject(), "RaftCreator", "originalRaft");
        } else if (holder && IsWithin(holder, *originalRaft)) {
            // A copy placed inside its own original would be copied again while it is made.
            TemplateLookup::Missing(gameObject(), "RaftCreator", "a parent outside originalRaft");
        } else {
            const float y = originalRaft->transform().localPosition().y;
            const glm::quat rotation = originalRaft->transform().rotation();
            // Integer division drops an odd remainder: 5 rows give halfRows 2 and i from −2 to 1,
            // four rows. With 6 columns halfColumns is 3 and k runs from −2 to 2, five cells.
            const int halfRows = numberOfRows / 2;
            const int halfColumns = numberOfColumns / 2;
            for (int i = -halfRows; i <= halfRows - 1; ++i) {
                if (numberOfColumns < 2) continue;
                for (int k = -(halfColumns - 1); k <= halfColumns - 1; ++k) {
                    engine::GameObject& cell = gameObject().scene().Instantiate(*originalRaft, holder);
                    cell.transform().SetLocalPosition(
                        {distance * static_cast<float>(i), y, distance * static_cast<float>(k)});
                    // Set as a world rotation after parenting, so a turned holder does not turn
                    // the cells.
                    cell.transform().SetRotation(rotation);
                }
            }
        }
    }
    SetEnabled(false);
}
