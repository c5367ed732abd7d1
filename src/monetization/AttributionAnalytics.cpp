/*
 * Builds the attribution service's configuration from a setting and fixed values, and completes it
 * before handing it over.
 */
#include "monetization/AttributionAnalytics.h"

#include <string>

#include "engine/AttributionConfig.h"
#include "engine/Services.h"

void AttributionAnalytics::Start() {
    engine::Services& s = services();
    engine::AttributionConfig config(s.settings().GetString(kAppTokenSetting, kDefaultAppToken),
                                     engine::AttributionEnvironment::Production);
    config.SetLogLevel(engine::AttributionLogLevel::Verbose);
    engine::Log& log = s.log();  // the services outlive every scene
    // The delegate captures the log rather than the component, so it does not depend on this scene
    // staying loaded.
    config.SetLogDelegate(
        [&log](std::string_view message) { log.Write("attribution: " + std::string(message)); });
    s.attribution().Start(config);
}
