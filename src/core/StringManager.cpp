/*
 * Keeps the shared registry pointer current: waking sets it, and destruction clears it only while
 * it still names this object.
 */
#include "core/StringManager.h"

StringManager* StringManager::instance = nullptr;

StringManager::~StringManager() {
    if (instance == this) instance = nullptr;
}

void StringManager::Awake() {
    instance = this;
}
