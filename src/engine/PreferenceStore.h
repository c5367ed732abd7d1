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
/// atomically (a temporary file of this write's own, flush, sync, rename, sync of the folder), so
/// a crash in the middle of a write never loses what was stored before, and two processes that
/// write at once never write into each other's temporary file. Without a file it lives in memory
/// only.
class PreferenceStore {
public:
    /// A store in memory only.
    PreferenceStore() = default;
    /// A store backed by `file`, loaded now; a missing file is an empty store. A file that does
    /// not read as a store (not well-formed, or another root element) also starts an empty store,
    /// after its bytes are copied to `<file>.unreadable`; the log and the log's alerts say where.
    explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr);

    bool HasKey(std::string_view key) const;
    /// The value, or `fallback` when the key is absent.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// Sets the value in memory and writes the file; false when the file could not be written
    /// (`lastError` says why; the value stays in memory and goes out with the next write).
    bool SetString(std::string_view key, std::string_view value);
    /// Sets several entries with one write of the file, so that they reach the disk together or
    /// not at all (a grant and the note that it was granted).
    bool SetStrings(const std::vector<std::pair<std::string_view, std::string_view>>& entries);
    bool DeleteKey(std::string_view key);
    /// Writes the file; false when it could not be written (the old file is then intact).
    bool Flush();
    const std::filesystem::path& file() const { return file_; }
    /// Why the last write failed ("" after a write that worked).
    const std::string& lastError() const { return lastError_; }
    /// Why the file did not load as it stood ("" when it did or was missing): unreadable, kept
    /// aside, or not a file at all.
    const std::string& loadProblem() const { return loadProblem_; }
    /// True while the memory holds changes that no write has put in the file yet.
    bool unwritten() const { return unwritten_; }

    /// Test hook: runs after the temporary file is written and before the rename; returning
    /// false stops the write there, as a crash would.
    void SetBeforeRenameHook(std::function<bool()> hook) { beforeRename_ = std::move(hook); }

private:
    void LoadFile();
    void KeepAside(const std::string& bytes, const std::string& why);
    bool WriteFile(const std::string& text);
    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
    std::function<bool()> beforeRename_;
    std::string lastError_;
    std::string loadProblem_;
    bool unwritten_ = false;
};

}  // namespace engine
