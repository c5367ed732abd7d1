#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include <stdexcept>
#include "meta/UIController.h"
#include "progress/SaveManager.h"
#include "scenes/ChestData.h"
#include "scenes/MetaScreens.h"
#include "scenes/SceneKit.h"

namespace fixtures {

/// The level scene's meta screens as the scene builds them (main menu, shop, card screen, the four
/// chest screens), on a canvas with its UI controller, over a live progress record prepared by
/// `record`; on the simulated clock, so the free chest and the offer count on a clock the test sets.
struct MetaScene {
    scenes::MetaScreens m;
    UIController* ui = nullptr;
    engine::Runtime runtime;
    /// The run's event lines.
    std::vector<std::string> events;

    /// Every chest draws from `minKinds` to below `maxKinds` kinds, `cards` cards and coins from
    /// `minCoins` to below `maxCoins`.
    static scenes::ChestData Chests(int minKinds = 1, int maxKinds = 3, int cards = 5, int minCoins = 40,
                                    int maxCoins = 81) {
        scenes::ChestData d;
        for (auto& c : d.chests) c = {minKinds, maxKinds, cards, minCoins, maxCoins};
        return d;
    }

    /// The stored record is prepared by `record` before the scene loads; the game's random source
    /// is seeded with `seed`.
    explicit MetaScene(const std::function<void(SaveState&)>& record = {},
                       const scenes::ChestData& chests = Chests(), std::uint64_t seed = 1)
        : runtime(Simulated(seed)) {
        runtime.services().log().SetSink({});
        runtime.events().SetListener([this](std::string_view line) { events.emplace_back(line); });
        SaveState state(runtime.services().clock());
        if (record) record(state);
        SaveManager::SaveTo(runtime.services().preferences(), state);
        runtime.RegisterScene("Test", [this, chests](engine::Scene& s) {
            s.CreateObject("SaveManager").AddComponent<SaveManager>();
            scenes::SceneKit kit(s);
            engine::GameObject& canvas = kit.Canvas("Canvas").gameObject();
            ui = &canvas.AddComponent<UIController>();
            m = scenes::MetaScreens::Build(kit, canvas, *ui, chests);
        });
        runtime.LoadSceneNow("Test");
        Frames(1);
    }

    static engine::RuntimeOptions Simulated(std::uint64_t seed) {
        engine::RuntimeOptions o;
        o.services.simulatedClock = true;
        o.services.seed = seed;
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    SaveState& record() { return *SaveManager::instance->state; }
    engine::ManualClock& clock() { return *runtime.services().manualClock(); }
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = runtime.activeScene().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* t = Object(path).GetComponent<T>();
        if (!t) throw std::runtime_error("no such component on " + path);
        return *t;
    }
    const std::string& TextOf(const std::string& path) { return Get<engine::Text>(path).text(); }
    /// The record as the store holds it now.
    SaveState Stored() {
        return *SaveManager::LoadFrom(runtime.services().preferences(), runtime.services().clock(),
                                      runtime.services().log());
    }
};

}  // namespace fixtures
