#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/XmlDocument.h"

namespace scenes {

/// Reads one XML data file and keeps the first mistake found in it as one line naming the file,
/// the line and the element: "data/levels.xml:37: <stage>: mapNumber is 7, but ...". Readers ask
/// for what they need; after a mistake every getter returns a harmless value, so a reader may go
/// on and check `ok()` once at the end.
class DataReader {
public:
    /// Loads `path`; a missing or malformed file is the first mistake.
    explicit DataReader(std::string path);
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    /// The document element; a mistake when it is not named `name`.
    engine::XmlNode Root(const char* name);
    /// The one child named `name`; a mistake when there is none.
    engine::XmlNode Child(engine::XmlNode parent, const char* name);

    /// Required attributes: a mistake when missing, not a number (or not finite), or outside the
    /// range that a real scene needs for an attribute of that name (`RangeOf`).
    int Int(engine::XmlNode node, const char* attribute);
    float Float(engine::XmlNode node, const char* attribute);
    std::string String(engine::XmlNode node, const char* attribute);
    /// Optional attributes with a default.
    int Int(engine::XmlNode node, const char* attribute, int fallback);
    float Float(engine::XmlNode node, const char* attribute, float fallback);
    /// The attributes x and z (required) and y (0 when absent).
    glm::vec3 Point(engine::XmlNode node);

    /// The values a scene can use for an attribute: its own range for the names the data files
    /// use, a wide one for any other.
    struct Range {
        double least, most;
    };
    static Range RangeOf(std::string_view attribute);

    /// Records `message` about `node` unless a mistake is already recorded.
    void Fail(engine::XmlNode node, std::string_view message);
    /// Records a mistake about the file as a whole.
    void Fail(std::string_view message);

private:
    const char* Text(engine::XmlNode node, const char* attribute);
    bool InRange(engine::XmlNode node, const char* attribute, const char* text, double value);

    std::string path_;
    engine::XmlDocument doc_;
    std::string error_;
};

}  // namespace scenes
