/*
 * Holds an exclusive flock on a file in the folder for as long as its descriptor stays open.
 * Acquire polls until it gets the lock, the wait runs out or the system reports another error;
 * closing the descriptor, on destruction or when another lock is moved in, lets go.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine {
namespace {

// Reads at most 31 bytes from the start of the file. A failed or empty read gives an empty string,
// and the message then leaves the process out.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string holder(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

}  // namespace

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                                              std::string& error) {
    std::error_code ec;
    // With an error code this doesn't throw; a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // The lock belongs to the open file, so a program started from this one would keep it held if
    // it inherited the descriptor; O_CLOEXEC prevents that.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A read-only folder may still hold the lock file of an earlier run: a read-only open locks too.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot lock the data folder " + folder.string() + " (" + std::strerror(errno) + ")";
        return FolderLock(-1);
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = "cannot lock the data folder " + folder.string() + " (" + std::strerror(errno) + ")";
            ::close(fd);
            return FolderLock(-1);
        }
        // Checked after an attempt, so a wait of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            const std::string holder = HolderOf(fd);
            error = "the data folder " + folder.string() + " is in use by another copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; close it first, or give this one its own --data-dir";
            ::close(fd);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error.clear();
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, since "123" written over "45678" would leave an old digit behind. This
    // happens only under the lock, so a waiting process never wipes the holder's id.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The id only makes the other process's message clearer; the lock holds without it.
    }
    return FolderLock(fd);
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
