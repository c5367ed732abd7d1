#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;

/// The key-value preference store, kept as one XML file. Every change is written at once and
/// atomically (temporary file, flush, sync, rename), so a crash in the middle of a write never
/// loses what was stored before. Without a file it lives in memory only.
class PreferenceStore {
public:
    /// A store in memory only.
    PreferenceStore() = default;
    /// A store backed by `file`, loaded now; a missing file is an empty store. A file that does
    /// not read also starts an empty store, after its bytes are copied to `<file>.unreadable`.
    explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr);

    bool HasKey(std::string_view key) const;
    /// The value, or `fallback` when the key is absent.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    /// Sets several entries with one write of the file, so that they reach the disk together or
    /// not at all (a grant and the note that it was granted).
    void SetStrings(const std::vector<std::pair<std::string_view, std::string_view>>& entries);
    void DeleteKey(std::string_view key);
    /// Writes the file; false when it could not be written (the old file is then intact).
    bool Flush();
    const std::filesystem::path& file() const { return file_; }

    /// Test hook: runs after the temporary file is written and before the rename; returning
    /// false stops the write there, as a crash would.
    void SetBeforeRenameHook(std::function<bool()> hook) { beforeRename_ = std::move(hook); }

private:
    void LoadFile();
    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
    std::function<bool()> beforeRename_;
};

}  // namespace engine
