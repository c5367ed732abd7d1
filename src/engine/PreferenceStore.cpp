/*
 * Keeps string entries in a sorted map and mirrors that map to an XML file. Construction clears
 * temporary files of dead writers, then reads, parses and checks the file before filling the map.
 * Changes go to memory first, and Flush then writes the whole map again, so a failed write is made
 * good by the next one that works. WriteFile does the replacing by way of a temporary file and a
 * rename, and KeepAside borrows it to save text that did not load.
 */
#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "engine/XmlDocument.h"
#include "engine/XmlWriter.h"

namespace engine {
namespace {

constexpr std::string_view kRootName = "preferences";
constexpr std::string_view kTempSuffix = ".tmp";

std::string Reason(int error) { return std::strerror(error); }

// Reads the whole file; false with `why` set when it cannot, a folder included.
bool ReadBytes(const std::filesystem::path& file, std::string& bytes, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = Reason(errno);
        return false;
    }
    // Opening a folder read-only can succeed, so the kind is checked on the open descriptor before
    // anything is read.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a plain file";
        ::close(fd);
        return false;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data did; the read is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = Reason(errno);
            ::close(fd);
            return false;
        }
        // Zero bytes means the end of the file, which is the one way out of the loop that counts
        // as success.
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// "<name>.<pid>.<n>.tmp": the process id of the writer that made it, or 0 when it is not one.
long TempOwner(const std::string& candidate, const std::string& name) {
    // The length test comes first: it leaves at least one character between the name's dot and the
    // suffix, so the subtraction below cannot wrap. With the name "prefs.xml", "prefs.xml.tmp" has
    // 13 characters, not more than 9 + 4 + 1, and gives 0.
    if (candidate.size() <= name.size() + kTempSuffix.size() + 1 || candidate.compare(0, name.size(), name) != 0 ||
        candidate[name.size()] != '.' || !candidate.ends_with(kTempSuffix))
        return 0;
    const std::string middle =
        candidate.substr(name.size() + 1, candidate.size() - name.size() - 1 - kTempSuffix.size());
    // For "prefs.xml.412.3.tmp" the middle is "412.3": the digits give 412 and stop at the dot, so
    // 412 is returned. Without a leading digit, or without a dot straight after the digits, the
    // result is 0.
    long pid = 0;
    std::size_t i = 0;
    for (; i < middle.size() && middle[i] >= '0' && middle[i] <= '9'; ++i) pid = pid * 10 + (middle[i] - '0');
    return i > 0 && i < middle.size() && middle[i] == '.' ? pid : 0;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    LoadFile();
}

void PreferenceStore::LoadFile() {
    std::error_code ec;
    // A writer that died mid-write leaves its temporary file behind; a live one's is its own.
    const std::string name = file_.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path().empty() ? "." : file_.parent_path(), ec)) {
        const long owner = TempOwner(entry.path().filename().string(), name);
        // Signal 0 delivers nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; a refusal for lack of permission means it is alive, so its file stays.
        if (owner > 0 && ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), ec);
    }
    // Looks at the link itself, not its target: a dangling link counts as present and is reported
    // by the failed read instead of passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string bytes, why;
    if (!ReadBytes(file_, bytes, why)) {
        loadProblem_ = why;
        // Nothing to keep aside: the writes will fail and say why until the player moves it.
        if (log_)
            log_->Alert("preferences: " + file_.string() + " cannot be read (" + why +
                        "); playing on with an empty store that cannot be kept there");
        return;
    }
    XmlDocument doc;
    if (!doc.Parse(bytes)) {
        KeepAside(bytes, doc.error() + (doc.errorLine() > 0 ? " at line " + std::to_string(doc.errorLine()) : ""));
        return;
    }
    if (doc.root().name() != kRootName) {
        // Another program's file, or one of ours that lost its root: a write would replace it.
        KeepAside(bytes, "its root element is <" + doc.root().name() + ">, not <preferences>");
        return;
    }
    // An entry without a key is stored under the empty key, and of two entries with the same key
    // the later one wins.
    for (const XmlNode e : doc.root().Children("entry")) values_[std::string(e.AttributeOr("key", ""))] = e.text();
}

// Points file_ at the copy's path for one WriteFile call, so the copy is made with the same
// temporary file and rename, and replaces any earlier copy. file_ must be set back before the
// alert, which names the real file.
void PreferenceStore::KeepAside(const std::string& bytes, const std::string& why) {
    loadProblem_ = why;
    // The next write replaces the file with every entry gone: keep its bytes first.
    std::filesystem::path kept = file_;
    kept += ".unreadable";
    const std::filesystem::path real = file_;
    file_ = kept;
    const bool copied = WriteFile(bytes);
    file_ = real;
    if (log_)
        log_->Alert("preferences: " + file_.string() + " is unreadable (" + why + "); starting empty" +
                    (copied ? "; its text is kept in " + kept.string()
                            : ", and it could not be copied aside (" + lastError_ + ")"));
    // Cleared only after the alert has quoted it; lastError then speaks of writes of the store
    // itself, not of this copy.
    lastError_.clear();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return SetStrings({{key, value}});
}

// All entries are changed in memory before the single Flush, so no file ever holds just some of
// them. A key listed twice ends with its last value.
bool PreferenceStore::SetStrings(const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
    for (const auto& [key, value] : entries) {
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), std::string(value));
        else
            it->second.assign(value);
    }
    unwritten_ = true;
    return Flush();
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Nothing changes for an absent key, so the file is not written and the call succeeds.
    if (it == values_.end()) return true;
    values_.erase(it);
    unwritten_ = true;
    return Flush();
}

bool PreferenceStore::Flush() {
    // A store in memory only has nowhere to write, so its changes count as settled at once.
    if (file_.empty()) {
        unwritten_ = false;
        return true;
    }
    XmlWriter w;
    w.Declaration("1.0");
    w.Open(kRootName);
    for (const auto& [k, v] : values_) {
        w.Open("entry");
        w.Attribute("key", k);
        w.Text(v);
        w.Close();
    }
    if (!WriteFile(w.Finish())) {
        if (log_) log_->Write("preferences: could not write " + file_.string() + " (" + lastError_ + "); the previous file is kept");
        return false;
    }
    // Reached only after the rename worked; a failed write leaves the flag set.
    unwritten_ = false;
    return true;
}

// The order matters: write, sync, close, then rename. Readers of file_ see either the old text or
// the whole new one, since the name moves only once the data has been synced.
bool PreferenceStore::WriteFile(const std::string& text) {
    std::error_code ec;
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    // A failure here is not checked, because opening the temporary file then fails and supplies
    // the reason.
    std::filesystem::create_directories(folder, ec);
    // A name of this write's own, created here and now: never a file another writer is filling,
    // nor a link that someone left in its place.
    static unsigned counter = 0;
    std::filesystem::path tmp;
    int fd = -1;
    int error = 0;
    // Only a name already taken is worth another try, with the next counter value; any other error
    // would repeat, so it ends the loop.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = file_;
        tmp += "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + std::string(kTempSuffix);
        // O_EXCL makes the call fail if the name exists, even as a link. Mode 0600 lets only the
        // owner read and write, and the rename carries it over to the final file.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        error = fd < 0 ? errno : 0;
        if (fd < 0 && error != EEXIST) break;
    }
    if (fd < 0) {
        lastError_ = Reason(error);
        return false;
    }
    std::size_t done = 0;
    // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts
    // at offset 4096 with 5904 left.
    while (error == 0 && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else if (n == 0) error = EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed even after an error, and the first error is the one kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    // Leaves the temporary file in place and lastError_ as it was.
    if (error == 0 && beforeRename_ && !beforeRename_()) return false;  // as if the process died here
    if (error == 0 && std::rename(tmp.c_str(), file_.c_str()) != 0) error = errno;
    // The target has not been touched on this path, so only the temporary file needs removing.
    if (error != 0) {
        lastError_ = Reason(error);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    lastError_.clear();
    return true;
}

}  // namespace engine
