#pragma once

namespace engine {

class Runtime;

/// Advances the running animators once a frame, after Update.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime) : runtime_(&runtime) {}
    void Advance(float dt);

private:
    Runtime* runtime_;
};

}  // namespace engine
