#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// An advisory lock on a data folder, held for as long as the object lives: one process at a
/// time keeps its progress there, so two copies of the game never write over each other's
/// record. The lock is the operating system's (it goes when the process ends, however it ends);
/// the lock file holds the holder's process id for the message a second process shows.
class FolderLock {
public:
    /// Takes the lock on `folder` (made if missing), waiting up to `wait` for another holder to
    /// let go. Nothing when another process holds it; `error` then says so in one line. A folder
    /// where no lock file can be made or opened (read-only, not a folder) gives an unheld lock and
    /// the reason in `error`: nothing can be kept there anyway, and the saves will say why.
    static std::optional<FolderLock> Acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                                             std::string& error);
    /// A lock on nothing, for runs that keep nothing on disk.
    static FolderLock Unheld() { return FolderLock(-1); }
    bool held() const { return fd_ >= 0; }

    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// The lock file's name inside the folder.
    static constexpr const char* kFileName = "lock";

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
