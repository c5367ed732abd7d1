/*
 * Reads name and value pairs from an XML file once, at construction, into a map that lookups and
 * later overrides share. Every failure to read leaves the map empty, so callers get their own
 * fallbacks.
 */
#include "engine/Settings.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/XmlDocument.h"

namespace engine {

Settings::Settings(const std::filesystem::path& file, Log* log) : file_(file) {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    XmlDocument doc;
    const bool read = doc.Load(file_);
    if (!read || doc.root().name() != "settings") {
        if (log)
            log->Write("settings: " + file_.string() + " does not read (" +
                       (read ? std::string("no <settings> root") : doc.error()) +
                       "); every setting keeps its default");
        return;
    }
    for (const XmlNode s : doc.root().Children("setting")) {
        const std::string name(s.AttributeOr("name", ""));
        if (name.empty()) {
            if (log) log->Write("settings: a <setting> without a name in " + file_.string() + " is ignored");
            continue;
        }
        // Surrounding whitespace is layout of the file, never part of a key or identifier.
        std::string_view value = s.text();
        // The cast matters: std::isspace is undefined for negative char values, which bytes of
        // UTF-8 text can be.
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
            value.remove_prefix(1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
        // A repeated name keeps its last value. An entry with only whitespace is stored as an
        // empty string, so Has is true and GetString returns that, not the fallback.
        values_[name] = std::string(value);
    }
}

bool Settings::Has(std::string_view name) const {
    return values_.find(name) != values_.end();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void Settings::SetString(std::string_view name, std::string_view value) {
    // Looks up by view; a key string is built only for a new name.
    auto it = values_.find(name);
    if (it == values_.end())
        values_.emplace(std::string(name), std::string(value));
    else
        it->second.assign(value);
}

}  // namespace engine
