/*
 * Keeps analytics events in memory and writes each one out as a line of JSON. `Record` stores the
 * event first, then formats it with `JsonLine`, logs the line if there is a log and passes it to
 * `Append` for the file. `JsonString` escapes the keys and values, so line breaks or malformed
 * bytes in an event cannot break the one-line-per-event form. A file that cannot be written costs
 * only the file copy, as the record and the log line are already made.
 */
#include "engine/AnalyticsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::size_t kKeptRecords = 4096;

// Length of the well-formed UTF-8 sequence at the front of `s`, or 0.
std::size_t Utf8Length(std::string_view s) {
    // `s` must not be empty, as its first byte is read at once. The cast matters where `char` is
    // signed: bytes from 0x80 up would compare as negative.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
    // Covers a stray continuation byte and a sequence cut off by the end of the text; the size
    // check must precede the reads below.
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    // For example, C0 AF would be a second spelling of "/", which is the single byte 2F.
    if (n == 2 && c < 0xC2) return 0;                   // overlong
    if (n == 3 && c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (n == 3 && c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
    // After F0, a second byte below 0x90 is overlong; F4 90 and above would pass U+10FFFF, the
    // last code point.
    if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || c > 0xF4 || (c == 0xF4 && b(1) >= 0x90))) return 0;
    return n;
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::filesystem::path file, Log* log)
    : file_(std::move(file)), log_(log) {}

std::string AnalyticsJournal::JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (c >= 0x80) {
            const std::size_t n = Utf8Length(text);
            if (n == 0) {
                out += "\\ufffd";
                // Only one byte is dropped, so decoding resumes at the very next one: E2 82 41
                // gives two replacement escapes and then "A".
                text.remove_prefix(1);
            } else {
                out.append(text.substr(0, n));
                text.remove_prefix(n);
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        text.remove_prefix(1);
    }
    out += '"';
    return out;
}

std::string AnalyticsJournal::JsonLine(std::string_view service, std::string_view idKey, std::string_view id,
                                       const EventParameters& parameters) {
    std::string line = "{\"service\":" + JsonString(service) + "," + JsonString(idKey) + ":" + JsonString(id);
    // An event without parameters has no "parameters" key at all, rather than an empty object.
    if (!parameters.empty()) {
        line += ",\"parameters\":{";
        bool first = true;
        for (const auto& [key, value] : parameters) {
            if (!first) line += ',';
            first = false;
            line += JsonString(key);
            line += ':';
            line += JsonString(value);
        }
        line += '}';
    }
    line += '}';
    return line;
}

void AnalyticsJournal::Record(std::string_view service, std::string_view idKey, std::string_view id,
                              const EventParameters& parameters) {
    // Dropping half at a time keeps the costly shift of the remaining records rare. The 4097th
    // event removes the oldest 2048 and is then added, leaving 2049.
    if (records_.size() >= kKeptRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<long>(kKeptRecords / 2));
    records_.push_back({std::string(service), std::string(id), parameters});
    const std::string line = JsonLine(service, idKey, id, parameters);
    if (log_) log_->Write("analytics: " + line);
    Append(line);
}

void AnalyticsJournal::Append(const std::string& line) {
    if (file_.empty()) return;
    // The error code is not examined: if the directory could not be made, opening the file fails
    // and is reported below.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // One write of the whole line to a file opened for appending, so lines never interleave.
    const std::string text = line + '\n';
    // A new file is readable and writable by its owner only, and the descriptor is not inherited
    // by programs the process starts.
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    // A short write counts as a failure too; the rest of the line is not retried.
    if (ok) ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!ok && log_)
        log_->Write("analytics: could not append to " + file_.string() + "; the event is in the log only");
}

std::vector<AnalyticsRecord> AnalyticsJournal::Find(std::string_view service, std::string_view id) const {
    // Returns copies, so the result stays valid when `Record` or `ClearRecords` changes the list.
    std::vector<AnalyticsRecord> found;
    for (const AnalyticsRecord& r : records_)
        if (r.service == service && r.id == id) found.push_back(r);
    return found;
}

}  // namespace engine
