/*
 * Sets the sprites of the icon and its badge in the same call, so the two pictures change state
 * together.
 */
#include "meta/LockIcon.h"

#include "engine/CloneMap.h"
#include "engine/Image.h"

void LockIcon::TurnOn() {
    m_image->SetSprite(onImage);
    unlockedImage->SetSprite(unlocked);
}

void LockIcon::TurnOff() {
    m_image->SetSprite(offImage);
    unlockedImage->SetSprite(locked);
}

void LockIcon::OnCloned(const engine::CloneMap& map) {
    m_image = map.Remap(m_image);
    unlockedImage = map.Remap(unlockedImage);
}
