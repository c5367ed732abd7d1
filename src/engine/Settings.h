#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;

/// Values a player or maintainer sets outside the game: keys, identifiers and switches of the
/// platform services. Read from one XML file in the data folder,
///   <settings>
///     <setting name="attribution.appToken">...</setting>   (whitespace around a value is dropped)
///   </settings>
/// and never written by the game. Whoever reads a setting supplies its default, so a missing
/// file or entry means the built-in value.
class Settings {
public:
    /// No file: every setting has its default until set.
    Settings() = default;
    /// Reads `file` now; a missing file is no settings, an unreadable one is logged and ignored.
    explicit Settings(const std::filesystem::path& file, Log* log = nullptr);

    bool Has(std::string_view name) const;
    /// The value, or `fallback` when the setting is absent.
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    /// Sets a value for this run only (command-line flags, tests).
    void SetString(std::string_view name, std::string_view value);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
