/*
 * Converts records to and from XML text through lists of named, typed pointers, so one writer and
 * one reader serve every record type that the templates in the header describe. Writing visits
 * each pointer and emits its text form. Reading parses the whole document first, then matches the
 * root's children to fields by name and stores through the pointers. The small Take functions
 * consume a string view from the front, and the date parser chains them. Parsing functions report
 * failure by their return value, while values that were readable but had to be changed are
 * reported as notes.
 */
#include "progress/Helper.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/XmlDocument.h"
#include "engine/XmlWriter.h"

namespace {

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// These four characters are the whole of XML white space, so the result does not depend on the
// locale.
bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads exactly `n` digits from the front of `s`.
bool TakeDigits(std::string_view& s, std::size_t n, int& out) {
    if (s.size() < n) return false;
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    s.remove_prefix(n);
    return true;
}

// Consumes `c` only when it is at the front, so a false result leaves `s` ready for trying another
// character.
bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be from 1 to 12, because it indexes the table directly. February has 29 days in 2000
// (divisible by 400) but 28 in 1900.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Keeps messages short when the stored text is long: at most 40 characters of it are shown, with
// dots marking the cut.
std::string Quoted(std::string_view s) {
    std::string q = "\"";
    q.append(s.substr(0, 40));
    if (s.size() > 40) q += "...";
    q += '"';
    return q;
}

}  // namespace

std::string Helper::FormatDateTime(const engine::DateTime& t) {
    const engine::DateTime::Civil c = t.ToCivil();
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                          c.minute, c.second);
    std::string out(buf, static_cast<std::size_t>(n));
    // A whole second gets no fraction at all. Otherwise the ticks are padded to seven digits and
    // trailing zeros go: 5000000 becomes ".5" and 1200 becomes ".00012". The trimming loop must
    // stop at a digit because the fraction is not zero here.
    if (c.fraction != 0) {
        char frac[8];
        std::snprintf(frac, sizeof frac, "%07lld", static_cast<long long>(c.fraction));
        std::string_view digits(frac, 7);
        while (digits.back() == '0') digits.remove_suffix(1);
        out += '.';
        out.append(digits);
    }
    const int off = t.offsetMinutes;
    // The sign is printed separately from the magnitude, since dividing a negative offset would
    // lose it below one hour: -30 gives "-00:30", and -330 gives "-05:30".
    const int a = off < 0 ? -off : off;
    n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', a / 60, a % 60);
    out.append(buf, static_cast<std::size_t>(n));
    return out;
}

bool Helper::ParseDateTime(std::string_view text, const engine::Clock& clock, engine::DateTime& out, bool* clamped) {
    if (clamped) *clamped = false;
    std::string_view s = Trim(text);
    engine::DateTime::Civil c{};
    // The chain stops at the first part that does not fit, so the fixed widths are strict:
    // "2024-1-05" fails because the month needs two digits.
    if (!TakeDigits(s, 4, c.year) || !TakeChar(s, '-') || !TakeDigits(s, 2, c.month) || !TakeChar(s, '-') ||
        !TakeDigits(s, 2, c.day) || !TakeChar(s, 'T') || !TakeDigits(s, 2, c.hour) || !TakeChar(s, ':') ||
        !TakeDigits(s, 2, c.minute) || !TakeChar(s, ':') || !TakeDigits(s, 2, c.second))
        return false;
    // The month is tested before `DaysInMonth` is called, which keeps its table index in range.
    // `TakeDigits` accepts no sign, so only the upper bounds of the time fields need a test.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) ||
        c.hour > 23 || c.minute > 59 || c.second > 59)
        return false;
    c.fraction = 0;
    if (TakeChar(s, '.')) {
        // Seven digits reach the 100-ns tick; finer digits are dropped.
        std::size_t digits = 0;
        // `scale` is the tick value of the digit before the current one. For ".25" it drops to a
        // tenth of a second, adding 2 of those, then to a hundredth, adding 5. Once it reaches 1,
        // further digits are consumed without being added.
        std::int64_t scale = engine::DateTime::kTicksPerSecond;
        while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
            if (scale > 1) {
                scale /= 10;
                c.fraction += (s.front() - '0') * scale;
            }
            s.remove_prefix(1);
            ++digits;
        }
        // A point with no digit after it is refused.
        if (digits == 0) return false;
    }
    // The written fields are turned into ticks as if the offset were zero; the branches below
    // apply the real offset.
    const engine::DateTime written = engine::DateTime::FromCivil(c, 0);
    std::int64_t utc = 0;
    if (s.empty()) {
        // No zone: already local time; find the local offset that applies to it.
        int off = clock.OffsetMinutesAt(written.ticks);
        // The first lookup treated local ticks as UTC and may fall on the wrong side of a zone
        // change. Subtracting that first offset gives a closer UTC moment, and the second lookup
        // uses it.
        off = clock.OffsetMinutesAt(written.ticks - off * engine::DateTime::kTicksPerMinute);
        out = {written.ticks, off};
        return true;
    }
    if (TakeChar(s, 'Z')) {
        utc = written.ticks;
    } else {
        // `s` cannot be empty here, as that case returned above. The sign is noted before
        // `TakeChar` removes it.
        const bool minus = s.front() == '-';
        if (!TakeChar(s, '+') && !TakeChar(s, '-')) return false;
        int h = 0, m = 0;
        if (!TakeDigits(s, 2, h) || !TakeChar(s, ':') || !TakeDigits(s, 2, m) || h > 14 || m > 59)
            return false;
        const int offset = (minus ? -1 : 1) * (h * 60 + m);
        // Local time is UTC plus the offset, so the offset is subtracted: 12:00+02:00 is 10:00
        // UTC.
        utc = written.ticks - offset * engine::DateTime::kTicksPerMinute;
    }
    if (!s.empty()) return false;
    // The written form has four digits of year in local time: a moment the zone moves out of
    // them is kept at the edge, so that what is read can always be written and read again.
    static const std::int64_t kLatest =
        engine::DateTime::FromCivil({9999, 12, 31, 23, 59, 59, engine::DateTime::kTicksPerSecond - 1}, 0).ticks;
    // Clamping happens twice, in UTC before the conversion and in local time after it, because the
    // zone can push an inside moment over the edge. For example, 9999-12-31T23:30:00-05:00 is
    // already past the last UTC moment and is pulled back first.
    const std::int64_t utcInside = std::clamp<std::int64_t>(utc, 0, kLatest);
    out = clock.ToLocal(utcInside);
    const std::int64_t local = std::clamp<std::int64_t>(out.ticks, 0, kLatest);
    if (clamped) *clamped = utcInside != utc || local != out.ticks;
    out.ticks = local;
    return true;
}

// Surrounding white space and one leading sign are allowed; anything else around the digits fails.
// `out` is written only on success.
bool Helper::ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Requiring a digit here refuses an empty text, a lone sign and a doubled sign such as "+-5".
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    // The negative range reaches one further than the positive. The magnitude is therefore kept
    // unsigned in 64 bits and negated there, so "-2147483648" is accepted while "2147483648" is
    // not.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (magnitude > limit) return false;
    out = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

// The comparison is case-sensitive, so "True" is refused.
bool Helper::ParseBool(std::string_view text, bool& out) {
    std::string_view s = Trim(text);
    if (s == "true" || s == "1") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0") {
        out = false;
        return true;
    }
    return false;
}

std::string Helper::Write(std::string_view rootName, std::span<const ConstNamedValue> values) {
    engine::XmlWriter w;
    w.Declaration("1.0", "utf-16");
    w.Open(rootName);
    w.Attribute("xmlns:xsi", kXsiNamespace);
    w.Attribute("xmlns:xsd", kXsdNamespace);
    for (const ConstNamedValue& v : values) {
        // The pointer type selects the text form at compile time. The last branch takes whatever
        // is not an int, bool or date-time, which today means the int arrays; a new field type
        // needs its own branch here and in `Read`.
        std::visit(
            [&](auto* p) {
                using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
                if constexpr (std::is_same_v<T, int>) {
                    w.Element(v.name, std::to_string(*p));
                } else if constexpr (std::is_same_v<T, bool>) {
                    w.Element(v.name, *p ? "true" : "false");
                } else if constexpr (std::is_same_v<T, engine::DateTime>) {
                    w.Element(v.name, FormatDateTime(*p));
                } else {
                    w.Open(v.name);
                    for (int x : *p) w.Element("int", std::to_string(x));
                    w.Close();
                }
            },
            v.value);
    }
    std::string text = w.Finish();
    // The document ends at the root's closing tag, like any serialisation into a string.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Values are stored as they are met, so a failure can leave earlier fields already overwritten.
// `Deserialize` relies on dropping the whole record when this returns false.
bool Helper::Read(std::string_view text, std::string_view rootName, std::span<const NamedValue> values,
                  const engine::Clock& clock, std::string* error, std::vector<std::string>* notes) {
    auto note = [notes](std::string line) {
        if (notes) notes->push_back(std::move(line));
    };
    // A value outside the field's range is taken as the nearest bound.
    auto bound = [&](const NamedValue& field, int& v) {
        if (v >= field.least && v <= field.most) return;
        const int was = v;
        v = std::clamp(v, field.least, field.most);
        note(std::string(field.name) + ": " + std::to_string(was) + " is outside " +
             std::to_string(field.least) + " to " + std::to_string(field.most) + "; taken as " + std::to_string(v));
    };
    std::vector<bool> seen(values.size(), false);
    // The declaration names utf-16 because the text was built in memory; it is read as UTF-8.
    engine::XmlDocument doc;
    if (!doc.Parse(text)) {
        Fail(error, "not well-formed XML (" + doc.error() + " at offset " + std::to_string(doc.errorOffset()) + ")");
        return false;
    }
    const engine::XmlNode root = doc.root();
    const std::string* defaultNs = root.Attribute("xmlns");
    if (root.name() != rootName) {
        Fail(error, "the root element is <" + root.name() + ">, not <" + std::string(rootName) + ">");
        return false;
    }
    // An empty `xmlns` attribute means no namespace and is accepted.
    if (defaultNs && !defaultNs->empty()) {
        Fail(error, "the root element <" + root.name() + "> is in the namespace \"" + *defaultNs +
                        "\"; the game's progress is a <" + std::string(rootName) + "> in no namespace");
        return false;
    }

    for (const engine::XmlNode e : root.Children()) {
        const NamedValue* field = nullptr;
        for (const NamedValue& v : values)
            if (v.name == e.name()) {
                field = &v;
                break;
            }
        if (!field) continue;  // unknown elements are skipped
        // `field` points into `values`, so the pointer difference is its index in `seen`.
        const auto index = static_cast<std::size_t>(field - values.data());
        // A repeated element is skipped before parsing, so even unreadable content in it cannot
        // fail the read.
        if (seen[index]) {
            note(std::string(field->name) + ": given again at line " + std::to_string(e.line()) + "; the first is kept");
            continue;
        }
        seen[index] = true;
        const std::string_view content = e.text();
        const bool ok = std::visit(
            [&](auto* p) -> bool {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<T, int>) {
                    if (ParseInt(content, *p)) {
                        bound(*field, *p);
                        return true;
                    }
                    Fail(error, std::string(field->name) + ": " + Quoted(content) + " is not a whole number");
                } else if constexpr (std::is_same_v<T, bool>) {
                    if (ParseBool(content, *p)) return true;
                    Fail(error, std::string(field->name) + ": " + Quoted(content) + " is not true or false");
                } else if constexpr (std::is_same_v<T, engine::DateTime>) {
                    bool clamped = false;
                    if (ParseDateTime(content, clock, *p, &clamped)) {
                        if (clamped)
                            note(std::string(field->name) + ": " + Quoted(content) +
                                 " lies outside the years 1 to 9999 here; taken as " + FormatDateTime(*p));
                        return true;
                    }
                    Fail(error,
                         std::string(field->name) + ": " + Quoted(content) + " is not a date and time");
                } else {
                    // Entries are collected aside and moved in at the end, so the old array stays
                    // until every entry has parsed. Children with other names are ignored, and an
                    // element without `int` children yields an empty array.
                    std::vector<int> entries;
                    int outside = 0;
                    for (const engine::XmlNode item : e.Children("int")) {
                        int x = 0;
                        if (!ParseInt(item.text(), x)) {
                            Fail(error, std::string(field->name) + ": " + Quoted(item.text()) +
                                            " is not a whole number");
                            return false;
                        }
                        // Outside entries are only counted, giving one note for the whole array
                        // instead of one for each entry.
                        if (x < field->least || x > field->most) ++outside;
                        entries.push_back(std::clamp(x, field->least, field->most));
                    }
                    if (outside > 0)
                        note(std::string(field->name) + ": " + std::to_string(outside) + " of its entries outside " +
                             std::to_string(field->least) + " to " + std::to_string(field->most) +
                             "; taken as the nearest bound");
                    *p = std::move(entries);
                    return true;
                }
                return false;
            },
            field->value);
        if (!ok) return false;
    }
    // Fields whose element was absent still hold what the caller put there.
    return true;
}
