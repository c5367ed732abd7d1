#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };

/// How much the attribution service says about itself; each level includes those below it.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

std::string_view AttributionEnvironmentName(AttributionEnvironment e);
std::string_view AttributionLogLevelName(AttributionLogLevel l);

/// What the attribution service is started with.
class AttributionConfig {
public:
    using LogCallback = std::function<void(std::string_view message)>;

    AttributionConfig(std::string appToken, AttributionEnvironment environment)
        : appToken_(std::move(appToken)), environment_(environment) {}

    void SetLogLevel(AttributionLogLevel level) { logLevel_ = level; }
    /// Receives every message at or above the log level; without one they go to the engine's log.
    void SetLogDelegate(LogCallback callback) { logCallback_ = std::move(callback); }

    const std::string& appToken() const { return appToken_; }
    AttributionEnvironment environment() const { return environment_; }
    AttributionLogLevel logLevel() const { return logLevel_; }
    const LogCallback& logCallback() const { return logCallback_; }

private:
    std::string appToken_;
    AttributionEnvironment environment_;
    AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
    LogCallback logCallback_;
};

}  // namespace engine
