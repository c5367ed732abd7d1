#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// The fuzzer's bytes as a file that the readers open by name, as they open the game's data:
/// a file in memory, named through /proc so nothing touches the disk.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size) : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
        for (std::size_t done = 0; fd_ >= 0 && done < size;) {
            const ssize_t n = ::write(fd_, data + done, size - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

/// A finding the sanitizers would not see (a broken promise of ours): stops the run as a crash.
[[noreturn]] inline void Finding(const char* what) {
    ::write(2, what, std::char_traits<char>::length(what));
    ::write(2, "\n", 1);
    __builtin_trap();
}

}  // namespace fuzz
