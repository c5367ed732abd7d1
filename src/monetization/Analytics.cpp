/*
 * Starts the social service and reports activations; both report paths check readiness, since a
 * resume may arrive before initialisation has finished.
 */
#include "monetization/Analytics.h"

#include "engine/Services.h"

void Analytics::Awake() {
    services().social().Init([this] { SocialInitCallback(); });
}

void Analytics::SocialInitCallback() {
    if (services().social().IsInitialized()) services().social().ActivateApp();
}

void Analytics::OnApplicationPause(bool pause) {
    if (!pause && services().social().IsInitialized()) services().social().ActivateApp();
}
