#include "progress/SaveManager.h"

#include <string>
#include <vector>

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
    // A first start stores its fresh record at once; a store that cannot keep it says so now.
    if (services().preferences().unwritten()) Report(false);
    if (state)
        *state = std::move(*loaded);
    else
        state = std::move(loaded);
}

bool SaveManager::Save() {
    if (!state) return true;  // nothing loaded yet: never overwrite the stored record with nothing
    return Report(SaveTo(services().preferences(), *state));
}

bool SaveManager::Report(bool kept) {
    engine::PreferenceStore& store = services().preferences();
    if (kept) {
        if (!lastFailure_.empty()) services().log().Write("save: progress kept again in " + store.file().string());
        lastFailure_.clear();
        return true;
    }
    // The player plays on; they must know that nothing is kept, and why, but once is enough.
    if (store.lastError() != lastFailure_)
        services().log().Alert("save: your progress could not be kept in " + store.file().string() + " (" +
                               store.lastError() + "); the game tries again at the next save");
    lastFailure_ = store.lastError();
    return false;
}

bool SaveManager::SaveWith(std::string_view key, std::string_view value) {
    if (!state) return Report(services().preferences().SetString(key, value));
    const std::string text = Helper::Serilaize(*state);
    return Report(services().preferences().SetStrings({{kSaveKey, text}, {key, value}}));
}

std::unique_ptr<SaveState> SaveManager::LoadFrom(engine::PreferenceStore& store, const engine::Clock& clock,
                                                 engine::Log& log) {
    if (store.HasKey(kSaveKey)) {
        const std::string text = store.GetString(kSaveKey);
        std::string error;
        std::vector<std::string> notes;
        if (auto record = Helper::Deserialize<SaveState>(text, clock, &error, &notes)) {
            // A value the game cannot play with is brought into range; the record is kept.
            for (const std::string& n : notes) log.Write("save: " + n);
            return record;
        }
        // Keep the unreadable text for inspection and go on with a fresh record, so that the
        // game always has one. The few kept before it move one key down, so that a second
        // corruption does not cover the first.
        std::vector<std::string> keys, texts;
        for (int age = 0; age < kCorruptKept; ++age) keys.push_back(CorruptKey(age));
        texts.push_back(text);
        int kept = 1;
        for (int age = 0; age + 1 < kCorruptKept; ++age) {
            texts.push_back(store.GetString(keys[static_cast<std::size_t>(age)]));
            if (store.HasKey(keys[static_cast<std::size_t>(age)])) kept = age + 2;
        }
        std::vector<std::pair<std::string_view, std::string_view>> moved;
        for (int i = 0; i < kept; ++i)
            moved.emplace_back(keys[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(i)]);
        store.SetStrings(moved);
        std::string older;
        for (int i = 1; i < kept; ++i)
            older +=
                (i > 1 ? ", \"" : " (the earlier ones under \"") + keys[static_cast<std::size_t>(i)] + "\"";
        if (kept > 1) older += ")";
        log.Write("save: the stored progress does not read (" + error + "); kept it under \"" +
                  std::string(kCorruptKey) + "\"" + older + " and started a fresh record");
    }
    auto fresh = std::make_unique<SaveState>(clock);
    SaveTo(store, *fresh);
    return fresh;
}

std::string SaveManager::CorruptKey(int age) {
    return age == 0 ? std::string(kCorruptKey) : std::string(kCorruptKey) + "." + std::to_string(age);
}

bool SaveManager::SaveTo(engine::PreferenceStore& store, const SaveState& record) {
    return store.SetString(kSaveKey, Helper::Serilaize(record));
}
