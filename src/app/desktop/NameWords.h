#pragma once
#include <cctype>
#include <string_view>

namespace app {

/// Calls `f(word)` for each word of a content name (sprite or clip) until it returns true, and
/// says whether one did. Words are cut at anything but letters and at camel case: "BossSkull_01"
/// gives "Boss", "Skull"; "HPBar" gives "HP", "Bar".
template <class F>
bool AnyNameWord(std::string_view name, F&& f) {
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::size_t start = 0;
    const std::size_t n = name.size();
    for (std::size_t i = 0; i <= n; ++i) {
        bool cut = i == n || !letter(name[i]);
        if (!cut && i > start) {
            const char prev = name[i - 1], c = name[i];
            if (upper(c) && lower(prev)) cut = true;
            if (upper(c) && upper(prev) && i + 1 < n && lower(name[i + 1])) cut = true;
        }
        if (!cut) continue;
        if (i > start && f(name.substr(start, i - start))) return true;
        start = (i < n && letter(name[i])) ? i : i + 1;
    }
    return false;
}

/// Whether `word` is `lowerCaseWord` in any letter case.
inline bool SameWordIgnoringCase(std::string_view word, std::string_view lowerCaseWord) {
    if (word.size() != lowerCaseWord.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != lowerCaseWord[i]) return false;
    return true;
}

}  // namespace app
