#pragma once
#include <functional>

namespace engine {

class AnalyticsJournal;
class Log;

/// The social service: initialised once, then told of app activations. This stand-in
/// initialises at once and records each activation in the analytics journal.
class SocialService {
public:
    SocialService(AnalyticsJournal& journal, Log& log) : journal_(journal), log_(log) {}

    /// Initialises the service. `onComplete` runs before Init returns (it is not kept), also when
    /// the service was initialised already.
    void Init(const std::function<void()>& onComplete);
    bool IsInitialized() const { return initialized_; }
    /// Reports that the app was activated; refused with a log line before initialisation.
    void ActivateApp();

    /// false stands for a device where the service cannot start: Init completes uninitialised.
    void SetAvailable(bool available) { available_ = available; }

private:
    AnalyticsJournal& journal_;
    Log& log_;
    bool available_ = true;
    bool initialized_ = false;
};

}  // namespace engine
