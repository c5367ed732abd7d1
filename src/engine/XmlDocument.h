#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/XmlNode.h"

namespace engine {

/// A parsed XML text: its elements with their attributes and character data, read by expat
/// (the same parser on the desktop and in the browser). Parsing is strict: a text that is not
/// well-formed XML yields no elements and says why, with its line.
///
/// The bytes are read as UTF-8 whatever the declaration names, since our documents are built in
/// memory and declare utf-16 while stored as UTF-8. A document type declaration is refused, so
/// no entity is ever declared, expanded or loaded.
class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    XmlDocument(XmlDocument&&) = default;
    XmlDocument& operator=(XmlDocument&&) = default;

    /// Parses `text`, replacing what was read before; false when it is not well-formed.
    bool Parse(std::string_view text);
    /// Reads and parses a whole file; false when it cannot be read or is not well-formed.
    bool Load(const std::filesystem::path& file);

    /// Why the last Parse or Load failed ("" after a success): expat's words, or
    /// "no root element", "more than one root element", "text outside the root element",
    /// "the XML declaration is not at the start", "a document type declaration is not allowed",
    /// "cannot be read".
    const std::string& error() const { return error_; }
    /// The line where the failure was found, from 1 (0 after a success or a failed read).
    int errorLine() const { return errorLine_; }
    /// The byte offset where the failure was found.
    std::int64_t errorOffset() const { return errorOffset_; }

    /// The document element; null after a failure.
    XmlNode root() const { return {this, elements_.empty() ? -1 : 0}; }

private:
    friend class XmlNode;
    friend struct XmlParseState;
    struct Element {
        std::string name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> attributes;
        int line = 0;
        std::int32_t firstChild = -1;
        std::int32_t lastChild = -1;
        std::int32_t nextSibling = -1;
    };
    std::vector<Element> elements_;
    std::string error_;
    int errorLine_ = 0;
    std::int64_t errorOffset_ = 0;
};

}  // namespace engine
