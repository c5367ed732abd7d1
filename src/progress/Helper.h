#pragma once
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/DateTime.h"

namespace engine {
class Clock;
}

/// One field of a persisted record: its element name in the stored document and the member.
/// A record type lists its fields, in document order, in `static std::span<const RecordField<T>> Fields()`,
/// names its root element in `kRecordName` and has a constructor taking the device clock.
/// An int field, and each entry of an int array, holds a value from `least` to `most`: what the
/// game can play with. A stored value outside is taken as the nearest bound when read.
template <class T>
struct RecordField {
    std::string_view name;
    std::variant<int T::*, bool T::*, engine::DateTime T::*, std::vector<int> T::*> member;
    int least = std::numeric_limits<int>::min();
    int most = std::numeric_limits<int>::max();
};

/// Turns a record into its XML document and back.
///
/// The document: a declaration naming utf-16 (the text is built in memory), the root element
/// with the xsi and xsd prefix declarations, one element per field in field order, indented by
/// two spaces. Ints in plain decimal, bools as true/false, date-times in the XML Schema form
/// with the local offset, arrays as `int` children.
class Helper {
public:
    template <class T>
    static std::string Serilaize(const T& record) {
        std::vector<ConstNamedValue> values;
        values.reserve(T::Fields().size());
        for (const RecordField<T>& f : T::Fields())
            values.push_back(
                {f.name, std::visit([&](auto m) -> ConstValue { return &(record.*m); }, f.member)});
        return Write(T::kRecordName, values);
    }

    /// Parses `text` into a new record: the constructor's defaults, overwritten by each field
    /// whose element is present (in any order; unknown elements are skipped; an array element
    /// replaces the whole array). Date-times with an offset or "Z" are converted to local time
    /// with `clock`'s zone. Null when the text is not well-formed, the root is another element, or
    /// an int, bool or date-time does not parse; `error` then says why.
    ///
    /// What reads but cannot be kept as it stands keeps the record and adds one line to `notes`
    /// naming the field: an int outside its field's range (taken as the nearest bound), a
    /// date-time outside what the document can hold (years 1 to 9999 in local time; taken as the
    /// nearest such moment), a field given twice (the first is kept). So every record read writes
    /// a document that reads again as the same record.
    template <class T>
    static std::unique_ptr<T> Deserialize(std::string_view text, const engine::Clock& clock,
                                          std::string* error = nullptr, std::vector<std::string>* notes = nullptr) {
        auto record = std::make_unique<T>(clock);
        std::vector<NamedValue> values;
        values.reserve(T::Fields().size());
        for (const RecordField<T>& f : T::Fields())
            values.push_back({f.name, std::visit([&](auto m) -> Value { return &((*record).*m); }, f.member),
                              f.least, f.most});
        if (!Read(text, T::kRecordName, values, clock, error, notes)) return nullptr;
        return record;
    }

    // The text forms of single values, shared with tools that show a record.
    static std::string FormatDateTime(const engine::DateTime& t);
    /// Parses the XML Schema dateTime form; false when `text` is not one. A moment whose local
    /// time falls before 0001-01-01 or after 9999-12-31 (where the form has no year) is taken as
    /// the nearest one inside, with `clamped` set.
    static bool ParseDateTime(std::string_view text, const engine::Clock& clock, engine::DateTime& out,
                              bool* clamped = nullptr);
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseBool(std::string_view text, bool& out);

private:
    using Value = std::variant<int*, bool*, engine::DateTime*, std::vector<int>*>;
    using ConstValue =
        std::variant<const int*, const bool*, const engine::DateTime*, const std::vector<int>*>;
    struct NamedValue {
        std::string_view name;
        Value value;
        int least, most;
    };
    struct ConstNamedValue {
        std::string_view name;
        ConstValue value;
    };
    static std::string Write(std::string_view rootName, std::span<const ConstNamedValue> values);
    static bool Read(std::string_view text, std::string_view rootName, std::span<const NamedValue> values,
                     const engine::Clock& clock, std::string* error, std::vector<std::string>* notes);
};
