#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    LoadFile();
}

void PreferenceStore::LoadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_file(file_.c_str(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        // The next write replaces the file with every entry gone: keep its bytes first.
        std::filesystem::path kept = file_;
        kept += ".unreadable";
        std::filesystem::copy_file(file_, kept, std::filesystem::copy_options::overwrite_existing, ec);
        if (log_)
            log_->Write("preferences: " + file_.string() + " is unreadable (" + r.description() + "); starting empty" +
                        (ec ? std::string(", and it could not be copied aside") : "; its text is kept in " + kept.string()));
        return;
    }
    for (pugi::xml_node e : doc.child("preferences").children("entry"))
        values_[e.attribute("key").value()] = e.text().get();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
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
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("preferences");
    for (const auto& [k, v] : values_) {
        pugi::xml_node e = root.append_child("entry");
        e.append_attribute("key") = k.c_str();
        e.append_child(pugi::node_pcdata).set_value(v.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string text = out.str();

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
