#pragma once

#include "engine/Component.h"

/// Starts the social service when created and reports an app activation once it is ready and
/// each time the application resumes.
class Analytics final : public engine::Behaviour<Analytics> {
public:
    void Awake() override;
    /// The social service finished initialising: report the activation if it is ready.
    void SocialInitCallback();
    void OnApplicationPause(bool pause) override;
};
