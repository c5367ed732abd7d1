/*
 * Gates app activation events on a successful initialisation.
 */
#include "engine/SocialService.h"

#include "engine/AnalyticsJournal.h"
#include "engine/Log.h"

namespace engine {

void SocialService::Init(const std::function<void()>& onComplete) {
    if (!initialized_) {
        // While unavailable this stays false, so a later Init tries again; once true it is never
        // reset.
        initialized_ = available_;
        log_.Write(initialized_ ? "social: initialised"
                                : "social: not available on this device; not initialised");
    }
    // Also runs after a failed start, so callers must check IsInitialized.
    if (onComplete) onComplete();
}

void SocialService::ActivateApp() {
    if (!initialized_) {
        log_.Write("social: app activation before initialisation; not reported");
        return;
    }
    journal_.Record("social", "name", "app_activation", {});
}

}  // namespace engine
