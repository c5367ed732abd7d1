/*
 * Copies the x and z of the box centre into the marker's local position, with height as y; without
 * a box the marker stays put.
 */
#include "meta/MarkerOnBox.h"

#include "engine/BoxCollider.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"

void MarkerOnBox::LateUpdate() {
    if (!box) return;
    const glm::vec3& centre = box->center();
    transform().SetLocalPosition({centre.x, height, centre.z});
}

void MarkerOnBox::OnCloned(const engine::CloneMap& map) {
    box = map.Remap(box);
}
