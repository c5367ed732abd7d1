/*
 * Builds XML text in one string, with a stack of open elements that remembers how far each has
 * got. Open leaves the start tag unfinished so that attributes can follow; the next Open, Text or
 * Close finishes it according to the state on top of the stack.
 */
#include "engine/XmlWriter.h"

#include <cassert>
#include <utility>

namespace engine {

void XmlWriter::Declaration(std::string_view version, std::string_view encoding) {
    assert(open_.empty() && out_.empty() && "the declaration comes first");
    out_ += "<?xml version=\"";
    Escape(out_, version, true);
    out_ += '"';
    if (!encoding.empty()) {
        out_ += " encoding=\"";
        Escape(out_, encoding, true);
        out_ += '"';
    }
    out_ += "?>\n";
}

void XmlWriter::Open(std::string_view name) {
    if (!open_.empty()) {
        assert(open_.back().state != State::Text && "an element with text takes no children");
        if (open_.back().state == State::Tag) {
            out_ += ">\n";
            open_.back().state = State::Children;
        }
    }
    Indent();
    out_ += '<';
    out_.append(name);
    open_.push_back({std::string(name), State::Tag});
}

void XmlWriter::Attribute(std::string_view name, std::string_view value) {
    assert(!open_.empty() && open_.back().state == State::Tag && "attributes come right after Open");
    out_ += ' ';
    out_.append(name);
    out_ += "=\"";
    Escape(out_, value, true);
    out_ += '"';
}

void XmlWriter::Text(std::string_view text) {
    assert(!open_.empty() && open_.back().state == State::Tag && "text comes right after Open and attributes");
    // Empty text also leads to State::Text, so Element("a", "") gives <a></a>, while Open and
    // Close alone give <a />.
    out_ += '>';
    Escape(out_, text, false);
    open_.back().state = State::Text;
}

void XmlWriter::Close() {
    assert(!open_.empty());
    // Popped before the switch so that Indent counts only the ancestors and the end tag lines up
    // with its start tag; the name is moved out first because the end tag still needs it.
    const OpenElement e = std::move(open_.back());
    open_.pop_back();
    switch (e.state) {
        case State::Tag: out_ += " />\n"; break;
        case State::Text: out_ += "</" + e.name + ">\n"; break;
        case State::Children:
            Indent();
            out_ += "</" + e.name + ">\n";
            break;
    }
}

void XmlWriter::Element(std::string_view name, std::string_view text) {
    Open(name);
    Text(text);
    Close();
}

std::string XmlWriter::Finish() {
    while (!open_.empty()) Close();
    // The exchange leaves an empty string behind, so Declaration can start another document.
    return std::exchange(out_, std::string());
}

void XmlWriter::Indent() {
    out_.append(2 * open_.size(), ' ');
}

void XmlWriter::Escape(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test for controls below; as unsigned they are 128 or more.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (attribute)
                    out += "&quot;";
                else
                    out += c;
                break;
            default:
                // Line feeds and tabs survive in text; a reader turns a carriage return into a
                // line feed, and in an attribute every break or tab into a space, so those are
                // written as references, like every other control.
                if (u < 32 && (attribute || (c != '\t' && c != '\n'))) {
                    // A tab in an attribute becomes &#9; and a carriage return in text becomes
                    // &#13;.
                    out += "&#" + std::to_string(u) + ';';
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace engine
