/*
 * Counts a win whenever the saved level counter differs from its value at the last update, noting
 * the time and scene loads then.
 */
#include "app/LevelWins.h"

#include "engine/Runtime.h"
#include "progress/SaveManager.h"

namespace app {

std::uint64_t LevelWins::Update(const engine::Runtime& runtime) {
    const SaveManager* save = SaveManager::instance;
    if (!save || !save->state || &save->runtime() != &runtime) return wins_;
    const int counter = save->state->numOfCompLevels;
    // The first reading only sets the baseline: -1 then 4 adds nothing, 4 then 5 adds one.
    if (counter_ >= 0 && counter != counter_) {
        ++wins_;
        lastWinAt_ = runtime.time().unscaledTime();
        loadsAtWin_ = runtime.sceneLoads();
    }
    counter_ = counter;
    return wins_;
}

bool LevelWins::leftSinceLastWin(const engine::Runtime& runtime) const {
    return wins_ > 0 && runtime.sceneLoads() != loadsAtWin_;
}

}  // namespace app
