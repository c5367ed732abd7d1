#pragma once
// The game's own scenes, registered as the game registers them, in a runtime with an in-memory
// preference store that may hold a prepared record.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnalyticsJournal.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"
#include "scenes/SceneCatalog.h"
#include "tutorial/Tutorial.h"

namespace scenes_test {

class GameScenes {
public:
    /// Registers every scene; `record`, when given, prepares the stored progress first.
    explicit GameScenes(const std::function<void(SaveState&)>& record = {}) {
        runtime_.services().log().SetSink({});
        if (record) {
            SaveState state(runtime_.services().clock());
            record(state);
            SaveManager::SaveTo(runtime_.services().preferences(), state);
        }
        scenes::RegisterAllScenes(runtime_);
    }

    engine::Runtime& runtime() { return runtime_; }
    engine::Scene& scene() { return runtime_.activeScene(); }
    engine::Log& log() { return runtime_.services().log(); }

    bool Load(std::string_view name) { return runtime_.LoadSceneNow(name); }
    /// The level loaded and its first stage under way: Play tapped on the main menu, half a second played.
    bool PlayLevel() {
        if (!Load("Level")) return false;
        Frames(2);
        engine::GameObject* play = scene().Find("Canvas/Main Menu/Play Button");
        auto* button = play ? play->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->Click()) return false;
        Frames(30);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Frame(1.0 / 60.0);
    }

    /// The object at `path` ("Root/Child/..."), which must exist.
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* o = scene().Find(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    /// The component of type T on the object at `path`, which must exist.
    template <class T>
    T& Get(std::string_view path) {
        T* t = Object(path).GetComponent<T>();
        if (!t) throw std::runtime_error("no such component on " + std::string(path));
        return *t;
    }

    /// The "step_name" of every tutorial step event sent so far, in order.
    std::vector<std::string> TutorialStepNames() {
        std::vector<std::string> names;
        for (const auto& r : runtime_.services().analytics().Find("attribution", Tutorial::kTutorialEventToken))
            for (const auto& [key, value] : r.parameters)
                if (key == "step_name") names.push_back(value);
        return names;
    }

    /// Log lines written since `mark` (a count of lines) that contain none of `expected`.
    std::vector<std::string> UnexpectedLines(std::size_t mark,
                                             const std::vector<std::string>& expected = {}) {
        std::vector<std::string> out;
        const auto& lines = log().lines();
        for (std::size_t i = mark; i < lines.size(); ++i) {
            bool known = false;
            for (const std::string& e : expected) known = known || lines[i].find(e) != std::string::npos;
            if (!known) out.push_back(lines[i]);
        }
        return out;
    }

private:
    engine::Runtime runtime_;
};

}  // namespace scenes_test
