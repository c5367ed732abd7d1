#include "core/StringManager.h"

StringManager* StringManager::instance = nullptr;

void StringManager::Awake() {
    instance = this;
}
