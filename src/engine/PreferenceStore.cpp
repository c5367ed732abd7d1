#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Log.h"
#include "engine/XmlDocument.h"
#include "engine/XmlWriter.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    LoadFile();
}

void PreferenceStore::LoadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    XmlDocument doc;
    if (!doc.Load(file_)) {
        // The next write replaces the file with every entry gone: keep its bytes first.
        std::filesystem::path kept = file_;
        kept += ".unreadable";
        std::filesystem::copy_file(file_, kept, std::filesystem::copy_options::overwrite_existing, ec);
        if (log_)
            log_->Write("preferences: " + file_.string() + " is unreadable (" + doc.error() + "); starting empty" +
                        (ec ? std::string(", and it could not be copied aside") : "; its text is kept in " + kept.string()));
        return;
    }
    if (doc.root().name() != "preferences") return;
    for (const XmlNode e : doc.root().Children("entry")) values_[std::string(e.AttributeOr("key", ""))] = e.text();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    SetStrings({{key, value}});
}

void PreferenceStore::SetStrings(const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
    for (const auto& [key, value] : entries) {
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), std::string(value));
        else
            it->second.assign(value);
    }
    Flush();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Flush();
}

bool PreferenceStore::Flush() {
    if (file_.empty()) return true;
    XmlWriter w;
    w.Declaration("1.0");
    w.Open("preferences");
    for (const auto& [k, v] : values_) {
        w.Open("entry");
        w.Attribute("key", k);
        w.Text(v);
        w.Close();
    }
    const std::string text = w.Finish();

    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (ok) ok = ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (ok && beforeRename_ && !beforeRename_()) return false;  // as if the process died here
    if (ok) ok = std::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        if (log_) log_->Write("preferences: could not write " + file_.string() + "; the previous file is kept");
        std::filesystem::remove(tmp, ec);
    }
    return ok;
}

}  // namespace engine
