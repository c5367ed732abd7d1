/*
 * Loads an XML document in the constructor and hands out its attributes as checked values. A
 * required number goes through Text for the lookup, then conversion, then InRange, which holds it
 * against the table entry for its attribute name. A non-empty error_ is the whole failure state:
 * once it is set, the required getters return zero or an empty string, and both Fail overloads
 * leave it alone. A new attribute name needs a row in kRanges, or it gets the wide default.
 */
#include "scenes/DataReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace scenes {
namespace {

// Every number a data file holds, by attribute name: room around what the game's own files use,
// and short of what would grow memory without bound (grid sizes, pools), stall a frame (a clip or
// a wait near zero), or overflow the navigation grid (coordinates far out).
struct NamedRange {
    std::string_view name;
    DataReader::Range range;
};
// Keyed by attribute name alone, so a name shared by several elements has one range for all of
// them. Limits that depend on another value belong in the reader that knows both.
constexpr NamedRange kRanges[] = {
    // Places and sizes on the water, in metres.
    {"x", {-1000, 1000}}, {"y", {-1000, 1000}}, {"z", {-1000, 1000}},
    {"minX", {-1000, 1000}}, {"maxX", {-1000, 1000}}, {"minZ", {-1000, 1000}}, {"maxZ", {-1000, 1000}},
    {"halfX", {0, 500}}, {"halfZ", {0, 500}}, {"radius", {0, 500}},  // above 0: the map reader says so
    {"agentRadius", {0.1, 10}}, {"cellSize", {0.1, 5}}, {"placementDistance", {0, 100}}, {"ahead", {0, 10}},
    // Times, in seconds.
    {"idle", {0.05, 60}}, {"walk", {0.05, 60}}, {"fire", {0.05, 60}}, {"death", {0.05, 60}}, {"shotAt", {0, 60}},
    {"duration", {0.01, 60}}, {"blend", {0, 10}}, {"checkMovementFrequency", {0.1, 60}}, {"maxFlightTime", {0.1, 60}},
    {"spawnDelay", {0.1, 600}}, {"rateOfFire", {0, 100}},  // rateOfFire: the tuning reader has its floor
    // Motion and view.
    {"speed", {0.1, 200}}, {"acceleration", {0.1, 1000}}, {"fanFactor", {0, 10}}, {"fieldOfView", {10, 120}},
    {"accuracy", {0, 100}},
    // Grids, pools and counts.
    {"rows", {2, 64}}, {"columns", {2, 64}}, {"pool", {0, 1000}}, {"poolPerKind", {0, 1000}}, {"maxActive", {0, 1000}},
    {"maxAgents", {1, 512}}, {"perWave", {0, 100}}, {"budget", {0, 1000}}, {"cells", {0, 4096}}, {"crew", {0, 4096}},
    {"capacity", {0, 4096}}, {"numberOfEnemies", {0, 1000}}, {"maxNumberOfRaftsToSpawn", {0, 1000}},
    {"maxNumberOfUnitsToSpawn", {0, 1000}}, {"number", {1, 1000}}, {"level", {0, 100}}, {"raftLevel", {0, 100}},
    // Fight numbers and rewards.
    {"health", {1, 1'000'000}}, {"damage", {0, 1'000'000}}, {"armour", {0, 1'000'000}}, {"healthFactor", {0, 1000}},
    {"damageFactor", {0, 1000}}, {"minCoinAmount", {0, 1'000'000}}, {"maxCoinAmount", {0, 1'000'000}},
    {"maxNumberOfCards", {0, 100'000}}, {"minNumberOfDifferentCards", {0, 7}}, {"maxNumberOfDifferentCards", {0, 7}},
};
// Any other attribute: wide, but finite and far from where floats lose their units.
constexpr DataReader::Range kAnyOther{-1'000'000, 1'000'000};

// Stream formatting drops trailing zeros, so a bound of 0.1 reads "0.1" in a message, where
// std::to_string would give "0.100000".
std::string Plain(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

}  // namespace

DataReader::Range DataReader::RangeOf(std::string_view attribute) {
    for (const NamedRange& r : kRanges)
        if (r.name == attribute) return r.range;
    return kAnyOther;
}

// Quotes the text as the file has it, not the converted value. With rows="1" the message ends
// "rows is 1; a scene can use 2 to 64".
bool DataReader::InRange(engine::XmlNode node, const char* attribute, const char* text, double value) {
    const Range range = RangeOf(attribute);
    if (value >= range.least && value <= range.most) return true;
    Fail(node, std::string(attribute) + " is " + text + "; a scene can use " + Plain(range.least) + " to " +
                   Plain(range.most));
    return false;
}

// After a failed open the document stays unparsed and error_ is set, so callers may go on to Root
// and the getters without a check in between.
DataReader::DataReader(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Fail("cannot be opened; the scene data belongs in the data directory");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Sets error_ directly because the line number comes from the parser; there is no node yet to
    // pass to Fail.
    if (!doc_.Parse(std::move(buffer).str()))
        error_ = path_ + ":" + std::to_string(doc_.errorLine()) + ": not well-formed XML (" + doc_.error() + ")";
}

// With a mistake already recorded the name is not checked, so a file that failed to load is not
// also blamed for its document element.
engine::XmlNode DataReader::Root(const char* name) {
    engine::XmlNode root = doc_.root();
    if (!ok()) return root;
    if (!root || root.name() != name) {
        Fail(std::string("the document element must be <") + name + ">");
        return {};
    }
    return root;
}

// A missing child comes back as an empty node, which the required getters answer with zero or an
// empty string.
engine::XmlNode DataReader::Child(engine::XmlNode parent, const char* name) {
    engine::XmlNode child = parent.Child(name);
    if (!child && ok()) Fail(parent, std::string("needs a <") + name + "> element");
    return child;
}

// The pointer refers to the attribute's own string and is not a copy; null means the mistake has
// been recorded.
const char* DataReader::Text(engine::XmlNode node, const char* attribute) {
    const std::string* a = node.Attribute(attribute);
    if (!a) {
        Fail(node, std::string("needs the attribute ") + attribute);
        return nullptr;
    }
    return a->c_str();
}

int DataReader::Int(engine::XmlNode node, const char* attribute) {
    if (!ok() || !node) return 0;
    const char* text = Text(node, attribute);
    if (!text) return 0;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be used up: "" and "abc" leave end at the start, and "2.5" stops at the
    // point. The INT_MAX test matters where long is 64 bits wide: 3000000000 fits there but not in
    // an int.
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        Fail(node, std::string(attribute) + " is \"" + text + "\", which is not a whole number");
        return 0;
    }
    if (!InRange(node, attribute, text, static_cast<double>(value))) return 0;
    return static_cast<int>(value);
}

float DataReader::Float(engine::XmlNode node, const char* attribute) {
    if (!ok() || !node) return 0.0f;
    const char* text = Text(node, attribute);
    if (!text) return 0.0f;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // strtof accepts "nan" and "inf" and turns an overflow into infinity, so the finite test is
    // needed besides the check for leftover characters.
    if (end == text || *end != '\0' || !std::isfinite(value)) {
        Fail(node, std::string(attribute) + " is \"" + text + "\", which is not a number");
        return 0.0f;
    }
    if (!InRange(node, attribute, text, value)) return 0.0f;
    return value;
}

std::string DataReader::String(engine::XmlNode node, const char* attribute) {
    if (!ok() || !node) return {};
    const char* text = Text(node, attribute);
    return text ? std::string(text) : std::string();
}

// The fallback stands in for an absent attribute, not for a bad one: a malformed or out-of-range
// value is still a mistake. The fallback itself is not range-checked.
int DataReader::Int(engine::XmlNode node, const char* attribute, int fallback) {
    return node.Attribute(attribute) ? Int(node, attribute) : fallback;
}

float DataReader::Float(engine::XmlNode node, const char* attribute, float fallback) {
    return node.Attribute(attribute) ? Float(node, attribute) : fallback;
}

glm::vec3 DataReader::Point(engine::XmlNode node) {
    const float x = Float(node, "x");
    const float y = Float(node, "y", 0.0f);
    const float z = Float(node, "z");
    return {x, y, z};
}

// Later mistakes are dropped, since they are often consequences of the first. The path and colon
// keep error_ non-empty even for an empty message, which ok() relies on.
void DataReader::Fail(engine::XmlNode node, std::string_view message) {
    if (!ok()) return;
    error_ = path_ + ":" + std::to_string(node.line()) + ": <" + node.name() + ">: " + std::string(message);
}

void DataReader::Fail(std::string_view message) {
    if (!ok()) return;
    error_ = path_ + ": " + std::string(message);
}

}  // namespace scenes
