#include "progress/SaveManager.h"

#include <string>

#include "engine/Runtime.h"

SaveManager* SaveManager::instance = nullptr;

SaveManager::SaveManager(const SaveManager& other)
    : Behaviour(other), state(other.state ? std::make_unique<SaveState>(*other.state) : nullptr) {}

SaveManager::~SaveManager() {
    if (instance == this) instance = nullptr;
}

void SaveManager::Awake() {
    runtime().DontDestroyOnLoad(gameObject());
    instance = this;
    Load();
    services().log().Write("Quillmarsh");
}

void SaveManager::Load() {
    std::unique_ptr<SaveState> loaded =
        LoadFrom(services().preferences(), services().clock(), services().log());
    if (state)
        *state = std::move(*loaded);
    else
        state = std::move(loaded);
}

void SaveManager::Save() {
    if (!state) return;  // nothing loaded yet: never overwrite the stored record with nothing
    SaveTo(services().preferences(), *state);
}

void SaveManager::SaveWith(std::string_view key, std::string_view value) {
    if (!state) {
        services().preferences().SetString(key, value);
        return;
    }
    const std::string text = Helper::Serilaize(*state);
    services().preferences().SetStrings({{kSaveKey, text}, {key, value}});
}

std::unique_ptr<SaveState> SaveManager::LoadFrom(engine::PreferenceStore& store, const engine::Clock& clock,
                                                 engine::Log& log) {
    if (store.HasKey(kSaveKey)) {
        const std::string text = store.GetString(kSaveKey);
        std::string error;
        if (auto record = Helper::Deserialize<SaveState>(text, clock, &error)) return record;
        // Keep the unreadable text for inspection and go on with a fresh record, so that the
        // game always has one.
        store.SetString(kCorruptKey, text);
        log.Write("save: the stored progress does not read (" + error + "); kept it under \"" +
                  std::string(kCorruptKey) + "\" and started a fresh record");
    }
    auto fresh = std::make_unique<SaveState>(clock);
    SaveTo(store, *fresh);
    return fresh;
}

void SaveManager::SaveTo(engine::PreferenceStore& store, const SaveState& record) {
    store.SetString(kSaveKey, Helper::Serilaize(record));
}
