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
    text_ = buffer.str();
    const pugi::xml_parse_result parsed = doc_.load_buffer(text_.data(), text_.size());
    if (!parsed) {
        int line = 1;
        for (std::ptrdiff_t i = 0; i < parsed.offset && i < static_cast<std::ptrdiff_t>(text_.size()); ++i)
            line += text_[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
        error_ = path_ + ":" + std::to_string(line) + ": not well-formed XML (" + parsed.description() + ")";
    }
}

pugi::xml_node DataReader::Root(const char* name) {
    pugi::xml_node root = doc_.document_element();
    if (!ok()) return root;
    if (!root || std::string_view(root.name()) != name) {
        Fail(std::string("the document element must be <") + name + ">");
        return {};
    }
    return root;
}

pugi::xml_node DataReader::Child(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    if (!child && ok()) Fail(parent, std::string("needs a <") + name + "> element");
    return child;
}

const char* DataReader::Text(pugi::xml_node node, const char* attribute) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) {
        Fail(node, std::string("needs the attribute ") + attribute);
        return nullptr;
    }
    return a.value();
}

int DataReader::Int(pugi::xml_node node, const char* attribute) {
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

float DataReader::Float(pugi::xml_node node, const char* attribute) {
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

std::string DataReader::String(pugi::xml_node node, const char* attribute) {
    if (!ok() || !node) return {};
    const char* text = Text(node, attribute);
    return text ? std::string(text) : std::string();
}

int DataReader::Int(pugi::xml_node node, const char* attribute, int fallback) {
    return node.attribute(attribute) ? Int(node, attribute) : fallback;
}

float DataReader::Float(pugi::xml_node node, const char* attribute, float fallback) {
    return node.attribute(attribute) ? Float(node, attribute) : fallback;
}

glm::vec3 DataReader::Point(pugi::xml_node node) {
    const float x = Float(node, "x");
    const float y = Float(node, "y", 0.0f);
    const float z = Float(node, "z");
    return {x, y, z};
}

void DataReader::Fail(pugi::xml_node node, std::string_view message) {
    if (!ok()) return;
    error_ = path_ + ":" + std::to_string(LineOf(node)) + ": <" + node.name() + ">: " + std::string(message);
}

void DataReader::Fail(std::string_view message) {
    if (!ok()) return;
    error_ = path_ + ": " + std::string(message);
}

int DataReader::LineOf(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text_.size()); ++i)
        line += text_[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
    return line;
}

}  // namespace scenes
