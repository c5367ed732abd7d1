#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EventFeed.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace engine {

class Component;
class PhysicsWorld;
class AnimationSystem;
class NavMeshSystem;

struct RuntimeOptions {
    ServicesOptions services;
    double fixedStepSeconds = 0.02;
    /// Longest frame the clock accepts; longer real frames are cut (no spiral of physics steps).
    double maximumDeltaSeconds = 1.0 / 3.0;
    /// Most fixed steps one frame runs: a step far shorter than the frame would otherwise stall
    /// the frame for ever; the physics clock then skips ahead to the frame's time.
    int maximumFixedStepsPerFrame = 100;
};

/// The engine: one clock, the scene registry and the loaded scene, the objects kept across
/// loads, the scheduler, physics, animation and the services.
///
/// One frame (Frame), in this order:
///  1. the clock advances by the real time times the time scale; the advert service's and the store's
///     callbacks that fell due in unscaled time are delivered;
///  2. Start of every component enabled since the last frame, in the order they were enabled;
///  3. zero or more fixed steps, as many as fit the scaled time: FixedUpdate of every running
///     component, then the physics step, which moves bodies and delivers OnTriggerEnter,
///     OnTriggerExit and OnCollisionEnter;
///  4. Update of every running component, in the order they woke;
///  5. the scheduler: routines waiting for the next frame, then due delayed calls and waits;
///  6. navigation agents move along their paths (NavMeshSystem::Update);
///  7. animators advance and fire their animation events;
///  8. LateUpdate of every running component;
///  9. a scene load requested during the frame takes place (it drops the navigation mesh).
/// All of it runs on one thread; activation during a frame takes effect at once, and a
/// component enabled in the middle of a frame starts at the next one.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Services& services() { return services_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.SetTimeScale(scale); }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    NavMeshSystem& navigation() { return *navigation_; }
    const NavMeshSystem& navigation() const { return *navigation_; }
    /// The game's event lines (see EventFeed).
    EventFeed& events() { return events_; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Replaces the current scene by a new one built by name, at the end of this frame.
    void LoadScene(std::string_view name);
    /// Loads at once; for start-up, outside a frame. False when no such scene is registered.
    bool LoadSceneNow(std::string_view name);
    /// The loaded scene (an empty one named "" before the first load).
    Scene& activeScene() { return *scene_; }
    const std::string& activeSceneName() const { return scene_->name(); }
    /// The scene that holds the objects kept across loads.
    Scene& persistentScene() { return *persistent_; }
    /// Keeps a root object (a child is first made a root) and its subtree across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    std::uint64_t sceneLoads() const { return sceneLoads_; }

    /// Runs one frame of `realSeconds` real time.
    void Frame(double realSeconds);
    /// Tells every running component that the application was paused or resumed.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    /// The part of a frame (or of a pause or focus call) whose lists are being walked, such as
    /// "Update" or "a delayed call or routine"; null between frames and while a scene is built
    /// and woken, the only times objects may be destroyed.
    const char* walking() const { return walking_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    /// Withdraws the routines and delayed calls of every component of `objects` and takes the
    /// components off the frame's lists; only between walks (Scene::Destroy checks walking()).
    void ForgetObjects(const std::vector<GameObject*>& objects);
    void Register(Component& c);
    void RunStarts();
    void FixedStep();
    void UnloadScene(Scene& scene);
    void PerformLoad();
    /// Sizes the runtime's and the physics world's lists for a newly built scene and calls its
    /// components' OnSceneBuilt.
    void Prepare(Scene& scene);
    /// Reserves the frame's lists and the physics world's for the scene's components not yet
    /// awake; again after the first frame's Starts.
    void ReserveLists(Scene& scene);
    template <class F>
    void ForEachRunning(F&& f);

    RuntimeOptions options_;
    Services services_;
    Time time_;
    EventFeed events_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<NavMeshSystem> navigation_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    bool reservePending_ = false;
    bool fixedStepsCut_ = false;  // said once that a frame ran out of physics steps
    bool loadPending_ = false;
    std::uint64_t sceneLoads_ = 0;

    std::vector<Component*> all_;  // every awake component, in waking order
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Component*> starts_, startsRunning_;
    const char* walking_ = nullptr;
};

}  // namespace engine
