#pragma once
#include <string_view>

#include "engine/Component.h"

/// Starts the attribution service before the first frame of its scene: production
/// environment, verbose messages into the game's log. The application token is the setting
/// `attribution.appToken`, by default the game's own token.
class AttributionAnalytics final : public engine::Behaviour<AttributionAnalytics> {
public:
    static constexpr std::string_view kAppTokenSetting = "attribution.appToken";
    static constexpr std::string_view kDefaultAppToken = "q8dm3zr1wpxe";

    void Start() override;
};
