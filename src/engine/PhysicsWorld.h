#pragma once

namespace engine {

class Runtime;

/// Rigid bodies, colliders and their contacts.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime) : runtime_(&runtime) {}
    /// One fixed step of `dt` seconds: moves bodies, then delivers contacts.
    void Step(float dt);

private:
    Runtime* runtime_;
};

}  // namespace engine
