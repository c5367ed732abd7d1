#include "engine/Settings.h"

#include <cctype>
#include <pugixml.hpp>

#include "engine/Log.h"

namespace engine {

Settings::Settings(const std::filesystem::path& file, Log* log) : file_(file) {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(file_.c_str(), pugi::parse_default, pugi::encoding_utf8);
    if (!r || !doc.child("settings")) {
        if (log)
            log->Write("settings: " + file_.string() + " does not read (" +
                       (r ? std::string("no <settings> root") : std::string(r.description())) +
                       "); every setting keeps its default");
        return;
    }
    for (pugi::xml_node s : doc.child("settings").children("setting")) {
        const std::string name = s.attribute("name").value();
        if (name.empty()) {
            if (log) log->Write("settings: a <setting> without a name in " + file_.string() + " is ignored");
            continue;
        }
        // Surrounding whitespace is layout of the file, never part of a key or identifier.
        std::string_view value = s.text().get();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
            value.remove_prefix(1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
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
    auto it = values_.find(name);
    if (it == values_.end())
        values_.emplace(std::string(name), std::string(value));
    else
        it->second.assign(value);
}

}  // namespace engine
