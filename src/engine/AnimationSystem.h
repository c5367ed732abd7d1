#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/MeshLibrary.h"

namespace engine {

class Runtime;
class Animator;

/// Advances the running animators once a frame, after the scheduler and before LateUpdate,
/// by the scaled frame time (so time scale 0 freezes them), and fires their animation events.
/// Also holds the runtime's mesh library (the shapes renderers name).
///
/// Animators join the list when they are enabled and leave it when disabled; the list is
/// dense and keeps the order of enabling. An animator enabled during the pass first advances
/// at the next frame; one disabled during the pass (by an event, say) is skipped at once.
/// A steady-state pass allocates nothing.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem();

    void Advance(float dt);

    /// Number of running animators.
    std::size_t animatorCount() const { return animators_.size() - holes_; }

    MeshLibrary& meshes() { return meshes_; }
    const MeshLibrary& meshes() const { return meshes_; }

    // Called by Animator.
    /// Room for this many more animators (a scene load sizes the list for its scene).
    void Reserve(std::size_t animators);
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    void Compact();

    Runtime* runtime_;
    std::vector<Animator*> animators_;
    std::size_t holes_ = 0;
    bool advancing_ = false;
    MeshLibrary meshes_;
};

}  // namespace engine
