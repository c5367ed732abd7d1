#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// A small scene of engine parts only: buoys that move under timed routines through a gate
/// (trigger contacts) and a harbour that sounds its horn on delayed calls.
class DemoScene {
public:
    static constexpr const char* kName = "Demo";
    static void Build(engine::Scene& scene);
};

}  // namespace scenes
