#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "progress/SaveState.h"

namespace engine {
class Clock;
class Log;
class PreferenceStore;
}  // namespace engine

/// Owns the live progress record and keeps it in the preference store as one XML document.
/// It lives on an object kept across scene loads; other components change `state` in memory
/// and whoever reaches a persistence point calls `Save`.
class SaveManager final : public engine::Behaviour<SaveManager> {
public:
    /// The live manager; set when it wakes. The game never clears it; only the manager's own
    /// end (when the runtime that holds it ends) does, so that it never points at nothing.
    static SaveManager* instance;

    SaveManager() = default;
    /// A copy of a template carries its own copy of the record.
    SaveManager(const SaveManager& other);
    ~SaveManager() override;
    /// The live record; null until the first `Load`. `Load` refills the same record, so a
    /// reference to it stays valid.
    std::unique_ptr<SaveState> state;

    /// Keeps its object across scene loads, becomes `instance`, loads and logs one line.
    void Awake() override;
    /// Replaces the live record by the stored one, or by a fresh one (saved at once) when the
    /// store has none or holds a document that does not read.
    void Load();
    /// Writes the live record under the save key; the store writes its file at once. A save that
    /// cannot be kept says why in the log and, once for each reason, on screen; the record stays
    /// in memory and the next save point tries again. False when it was not kept.
    bool Save();
    /// Writes the live record and one more entry of the store in one write of its file, so that
    /// both reach the disk or neither does; reported as `Save` reports.
    bool SaveWith(std::string_view key, std::string_view value);

    /// The store key of the record, the key under which an unreadable document is kept, and the
    /// key under which tools keep a record they replace.
    static constexpr std::string_view kSaveKey = "save";
    static constexpr std::string_view kCorruptKey = "save.corrupt";
    static constexpr std::string_view kBackupKey = "save.backup";
    /// How many unreadable documents are kept: the newest under kCorruptKey, the ones before it
    /// under kCorruptKey + ".1", ".2" ..., the oldest giving way.
    static constexpr int kCorruptKept = 3;
    /// The key of the `age`th unreadable document (0: the newest).
    static std::string CorruptKey(int age);

    /// The record in `store`, as `Load` finds it: a missing record is created and saved, and an
    /// unreadable document is moved to `kCorruptKey`, the ones kept before it moving one key
    /// down (with one log line that names the keys), and replaced by a fresh record, saved at
    /// once.
    static std::unique_ptr<SaveState> LoadFrom(engine::PreferenceStore& store, const engine::Clock& clock,
                                               engine::Log& log);
    /// False when the store could not write its file (`store.lastError()` says why).
    static bool SaveTo(engine::PreferenceStore& store, const SaveState& record);

private:
    bool Report(bool kept);
    std::string lastFailure_;  // the reason the last save failed, "" after one that worked
};
