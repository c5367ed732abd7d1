#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/AnimationSystem.h"
#include "engine/Component.h"
#include "engine/NavMeshSystem.h"
#include "engine/PhysicsWorld.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      services_(options_.services),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      animation_(std::make_unique<AnimationSystem>(*this)),
      navigation_(std::make_unique<NavMeshSystem>(*this)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      scene_(std::make_unique<Scene>(*this, "")) {
    // A step too short for the clock's resolution would never advance the physics clock.
    time_.fixedStepTicks_ = std::max<Ticks>(1, SecondsToTicks(options_.fixedStepSeconds));
    persistent_->live_ = true;
    scene_->live_ = true;
    starts_.reserve(1024);
}

Runtime::~Runtime() {
    UnloadScene(*scene_);
    scene_.reset();
    UnloadScene(*persistent_);
    persistent_.reset();
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Runtime::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Runtime::LoadScene(std::string_view name) {
    pendingLoad_.assign(name);
    loadPending_ = true;
}

bool Runtime::LoadSceneNow(std::string_view name) {
    pendingLoad_.assign(name);
    loadPending_ = true;
    PerformLoad();
    return activeSceneName() == name;
}

void Runtime::PerformLoad() {
    loadPending_ = false;
    auto it = builders_.find(pendingLoad_);
    if (it == builders_.end()) {
        services_.log().Write("LoadScene: no scene named \"" + pendingLoad_ + "\" is registered; register its builder first");
        return;
    }
    UnloadScene(*scene_);
    navigation_->Clear();  // the mesh is the unloaded map's; the new scene builds its own
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, it->first);
    it->second(*scene_);
    ++sceneLoads_;
    scene_->Wake();
    Prepare(*scene_);
    reservePending_ = true;
    events_.Emit("scene loaded: " + scene_->name());
}

void Runtime::Prepare(Scene& scene) {
    // By index: a component may add another (a box it lacks) to its own object.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        GameObject& o = *scene.objects_[i];
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            c.Operations();  // a class's table is built on its first use: now rather than in play
            c.OnSceneBuilt();
        }
    }
    ReserveLists(scene);
}

void Runtime::ReserveLists(Scene& scene) {
    // Nothing is made while a level runs, so the scene as built bounds every list: they are sized
    // for the components still asleep, and pooled objects waking in the middle of play allocate
    // nothing.
    std::size_t components = 0, updaters = 0, fixedUpdaters = 0, lateUpdaters = 0, colliders = 0, bodies = 0,
                animators = 0;
    for (const auto& o : scene.objects_)
        for (const auto& c : o->components_) {
            if (c->registered_) continue;
            const std::uint8_t flags = c->callbackFlags_;
            ++components;
            updaters += (flags & kWantsUpdate) != 0;
            fixedUpdaters += (flags & kWantsFixedUpdate) != 0;
            lateUpdaters += (flags & kWantsLateUpdate) != 0;
            colliders += (flags & kIsCollider) != 0;
            bodies += (flags & kIsRigidbody) != 0;
            animators += (flags & kIsAnimator) != 0;
        }
    auto room = [](std::vector<Component*>& list, std::size_t more) { list.reserve(list.size() + more); };
    room(all_, components);
    room(updaters_, updaters);
    room(fixedUpdaters_, fixedUpdaters);
    room(lateUpdaters_, lateUpdaters);
    room(starts_, components);
    physics_->Reserve(colliders, bodies);
    animation_->Reserve(animators);
}

void Runtime::UnloadScene(Scene& scene) {
    // OnDisable in hierarchy order, as a deactivation would, then forget every component.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i)
        if (scene.roots_[i]->activeInHierarchy_) scene.roots_[i]->Propagate(false);
    for (const auto& o : scene.objects_)
        for (const auto& c : o->components_) scheduler_.ForgetComponent(*c);
    auto inScene = [&scene](Component* c) { return &c->owner_->scene() == &scene; };
    for (auto* list : {&all_, &updaters_, &fixedUpdaters_, &lateUpdaters_, &starts_})
        list->erase(std::remove_if(list->begin(), list->end(), inScene), list->end());
}

void Runtime::ForgetObjects(const std::vector<GameObject*>& objects) {
    std::unordered_set<const GameObject*> gone(objects.begin(), objects.end());
    for (const GameObject* o : objects)
        for (const auto& c : o->components_) scheduler_.ForgetComponent(*c);
    auto isGone = [&gone](Component* c) { return gone.count(c->owner_) != 0; };
    for (auto* list : {&all_, &updaters_, &fixedUpdaters_, &lateUpdaters_, &starts_})
        list->erase(std::remove_if(list->begin(), list->end(), isGone), list->end());
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (&object.scene() == persistent_.get()) return;
    if (object.parent()) object.SetParent(nullptr, true);
    Scene& from = object.scene();
    from.RemoveRoot(object);
    from.TransferTree(object, *persistent_);
}

void Runtime::Register(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    all_.push_back(&c);
    if (c.callbackFlags_ & kWantsUpdate) updaters_.push_back(&c);
    if (c.callbackFlags_ & kWantsFixedUpdate) fixedUpdaters_.push_back(&c);
    if (c.callbackFlags_ & kWantsLateUpdate) lateUpdaters_.push_back(&c);
}

void Runtime::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        Register(c);
        c.Awake();
    }
    EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
    if (!c.enabled_ || c.running_ || !c.awoken_ || !c.owner_->activeInHierarchy_ || !c.owner_->scene().live()) return;
    c.running_ = true;
    c.OnEnable();
    if (!c.started_) starts_.push_back(&c);
}

void Runtime::DisableComponent(Component& c) {
    if (!c.running_) return;
    c.running_ = false;
    c.OnDisable();
}

void Runtime::DeactivateComponent(Component& c) {
    DisableComponent(c);
    scheduler_.StopAll(c);  // routines end with their object's activity
}

void Runtime::RunStarts() {
    // Components enabled by a Start run their own Start in this same pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (c->running_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    starts_.clear();
    // Pools that fill in their Start (the first frame of a scene) have now made their objects.
    if (reservePending_) {
        reservePending_ = false;
        ReserveLists(*scene_);
    }
}

template <class F>
void Runtime::ForEachRunning(F&& f) {
    const char* was = walking_;
    walking_ = "a pause or focus call";
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (all_[i]->running_) f(*all_[i]);
    walking_ = was;
}

void Runtime::FixedStep() {
    time_.inFixedStep_ = true;
    for (std::size_t i = 0; i < fixedUpdaters_.size(); ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->running_ && c->started_) c->FixedUpdate();
    }
    physics_->Step(time_.fixedDeltaTime());
    time_.inFixedStep_ = false;
}

void Runtime::Frame(double realSeconds) {
    if (!(realSeconds >= 0.0)) realSeconds = 0.0;
    if (realSeconds > options_.maximumDeltaSeconds) realSeconds = options_.maximumDeltaSeconds;
    Ticks real = SecondsToTicks(realSeconds);
    Ticks scaled = time_.timeScale_ == 1.0f ? real : static_cast<Ticks>(std::llround(static_cast<double>(real) * time_.timeScale_));
    ++time_.frameCount_;
    time_.unscaledDeltaTicks_ = real;
    // The simulated clock keeps to unscaled game time as a whole, not frame by frame: a frame's
    // ticks do not divide into the clock's 100 ns, and a per-frame remainder would drift.
    const Ticks clockBefore = time_.unscaledTicks_ / 100;
    time_.unscaledTicks_ += real;
    time_.deltaTicks_ = scaled;
    time_.ticks_ += scaled;
    if (ManualClock* clock = services_.manualClock()) clock->Advance(time_.unscaledTicks_ / 100 - clockBefore);
    scheduler_.SetNow(time_.ticks_);
    // Advert and store callbacks due by now, before anything else of the frame runs.
    services_.adverts().Advance(real);
    services_.store().Advance(real);

    // Each step walks its list by index, so nothing may leave a list until the walks are over.
    walking_ = "Start";
    RunStarts();
    walking_ = "FixedUpdate or a physics contact";
    for (int steps = 0; time_.fixedTicks_ + time_.fixedStepTicks_ <= time_.ticks_; ++steps) {
        if (steps == options_.maximumFixedStepsPerFrame) {
            if (!fixedStepsCut_)
                services_.log().Write("runtime: a frame needs more than " + std::to_string(steps) +
                                      " physics steps; the physics clock skips the rest (is the step too short?)");
            fixedStepsCut_ = true;
            time_.fixedTicks_ += (time_.ticks_ - time_.fixedTicks_) / time_.fixedStepTicks_ * time_.fixedStepTicks_;
            break;
        }
        time_.fixedTicks_ += time_.fixedStepTicks_;
        FixedStep();
    }
    walking_ = "Update";
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c->running_ && c->started_) c->Update();
    }
    walking_ = "a delayed call or routine";
    scheduler_.RunFrame(time_.ticks_, time_.frameCount_);
    walking_ = "navigation";
    navigation_->Update(time_.deltaTime());
    walking_ = "an animation event";
    animation_->Advance(time_.deltaTime());
    walking_ = "LateUpdate";
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c->running_ && c->started_) c->LateUpdate();
    }
    walking_ = nullptr;
    if (loadPending_) PerformLoad();
}

void Runtime::SetApplicationPaused(bool paused) {
    ForEachRunning([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SetApplicationFocus(bool focused) {
    ForEachRunning([focused](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace engine
