#include "scenes/DataReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace scenes {

DataReader::DataReader(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Fail("cannot be opened; the scene data belongs in the data directory");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!doc_.Parse(std::move(buffer).str()))
        error_ = path_ + ":" + std::to_string(doc_.errorLine()) + ": not well-formed XML (" + doc_.error() + ")";
}

engine::XmlNode DataReader::Root(const char* name) {
    engine::XmlNode root = doc_.root();
    if (!ok()) return root;
    if (!root || root.name() != name) {
        Fail(std::string("the document element must be <") + name + ">");
        return {};
    }
    return root;
}

engine::XmlNode DataReader::Child(engine::XmlNode parent, const char* name) {
    engine::XmlNode child = parent.Child(name);
    if (!child && ok()) Fail(parent, std::string("needs a <") + name + "> element");
    return child;
}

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
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        Fail(node, std::string(attribute) + " is \"" + text + "\", which is not a whole number");
        return 0;
    }
    return static_cast<int>(value);
}

float DataReader::Float(engine::XmlNode node, const char* attribute) {
    if (!ok() || !node) return 0.0f;
    const char* text = Text(node, attribute);
    if (!text) return 0.0f;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value)) {
        Fail(node, std::string(attribute) + " is \"" + text + "\", which is not a number");
        return 0.0f;
    }
    return value;
}

std::string DataReader::String(engine::XmlNode node, const char* attribute) {
    if (!ok() || !node) return {};
    const char* text = Text(node, attribute);
    return text ? std::string(text) : std::string();
}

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

void DataReader::Fail(engine::XmlNode node, std::string_view message) {
    if (!ok()) return;
    error_ = path_ + ":" + std::to_string(node.line()) + ": <" + node.name() + ">: " + std::string(message);
}

void DataReader::Fail(std::string_view message) {
    if (!ok()) return;
    error_ = path_ + ": " + std::string(message);
}

}  // namespace scenes
