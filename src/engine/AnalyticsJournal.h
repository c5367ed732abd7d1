#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;

/// String parameters of an analytics event, in the order they were added.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

/// One event as an analytics service received it.
struct AnalyticsRecord {
    std::string service;  // "attribution", "install-attribution", "social"
    std::string id;       // the event token or name
    EventParameters parameters;
    bool operator==(const AnalyticsRecord&) const = default;
};

/// What the analytics stand-ins would have reported, so that a player or a developer can see
/// it: every event becomes one JSON line
///   {"service":"attribution","token":"p3ry6g","parameters":{"level":"1","time":"0"}}
/// (parameters in the order added; "name" instead of "token" for named events), appended to
/// the events file and written to the log. Tests read the records kept in memory.
class AnalyticsJournal {
public:
    /// `file` empty: memory and log only.
    explicit AnalyticsJournal(std::filesystem::path file = {}, Log* log = nullptr);

    /// Records one event; `idKey` is "token" or "name".
    void Record(std::string_view service, std::string_view idKey, std::string_view id,
                const EventParameters& parameters);

    /// The JSON line of an event, without the line end.
    static std::string JsonLine(std::string_view service, std::string_view idKey, std::string_view id,
                                const EventParameters& parameters);
    /// `text` as a JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
    static std::string JsonString(std::string_view text);

    /// The latest records, oldest first (at most a few thousand are kept).
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    /// The latest records of one service with that token or name.
    std::vector<AnalyticsRecord> Find(std::string_view service, std::string_view id) const;
    void ClearRecords() { records_.clear(); }
    const std::filesystem::path& file() const { return file_; }

private:
    void Append(const std::string& line);
    std::filesystem::path file_;
    Log* log_;
    std::vector<AnalyticsRecord> records_;
};

}  // namespace engine
