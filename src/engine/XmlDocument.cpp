/*
 * Turns XML text into a flat vector of elements linked by indices, with expat doing the reading.
 * Parse hands the text over in pieces, and expat calls back into XmlParseState, which appends an
 * element at each start tag, links it to its parent and collects character data for the innermost
 * open element. When expat stops early, Parse turns the error code into a message with a line and
 * an offset, then drops the partial elements. Load reads a file and passes its bytes to Parse.
 */
#include "engine/XmlDocument.h"

#include <expat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

// What the parser's callbacks build: the elements in document order, with the open ones on a stack.
struct XmlParseState {
    XML_Parser parser;
    std::vector<XmlDocument::Element>& elements;
    // Indices rather than pointers, since appending to elements can move the ones already there.
    std::vector<std::int32_t> open;
    bool doctype = false;

    static void Start(void* user, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<XmlParseState*>(user);
        const auto index = static_cast<std::int32_t>(s.elements.size());
        XmlDocument::Element& e = s.elements.emplace_back();
        e.name = name;
        e.line = static_cast<int>(XML_GetCurrentLineNumber(s.parser));
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) e.attributes.emplace_back(a[0], a[1]);
        // For a root a holding b and then c, the indices are 0, 1 and 2: b becomes firstChild and
        // lastChild of a, then c becomes nextSibling of b and the new lastChild. Keeping lastChild
        // saves a walk along the siblings on each append.
        if (!s.open.empty()) {
            XmlDocument::Element& parent = s.elements[static_cast<std::size_t>(s.open.back())];
            if (parent.lastChild < 0)
                parent.firstChild = index;
            else
                s.elements[static_cast<std::size_t>(parent.lastChild)].nextSibling = index;
            parent.lastChild = index;
        }
        s.open.push_back(index);
    }
    // None of our documents has a document type, and refusing one keeps every entity
    // declaration (and with it every expanding entity) out, whichever expat a build has.
    static void Doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto& s = *static_cast<XmlParseState*>(user);
        s.doctype = true;
        // XML_FALSE makes the stop final, so XML_Parse returns an error and the loop in Parse
        // ends.
        XML_StopParser(s.parser, XML_FALSE);
    }
    static void End(void* user, const XML_Char*) { static_cast<XmlParseState*>(user)->open.pop_back(); }
    // expat may deliver one run of text in several calls, so each is appended; text on both sides
    // of a child element ends up joined.
    static void Text(void* user, const XML_Char* text, int length) {
        auto& s = *static_cast<XmlParseState*>(user);
        // Text outside the root can only be whitespace here: anything else is refused by expat.
        if (!s.open.empty())
            s.elements[static_cast<std::size_t>(s.open.back())].text.append(text, static_cast<std::size_t>(length));
    }
};

namespace {

struct ParserDeleter {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

}  // namespace

bool XmlDocument::Parse(std::string_view text) {
    elements_.clear();
    error_.clear();
    errorLine_ = 0;
    errorOffset_ = 0;
    // "UTF-8" here overrides whatever encoding the declaration names.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        error_ = "out of memory";
        return false;
    }
    XmlParseState state{parser.get(), elements_, {}};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), &XmlParseState::Start, &XmlParseState::End);
    XML_SetCharacterDataHandler(parser.get(), &XmlParseState::Text);
    XML_SetStartDoctypeDeclHandler(parser.get(), &XmlParseState::Doctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // expat takes an int length: a text past 2 GiB goes in pieces.
    constexpr std::size_t kPiece = 1u << 20;
    XML_Status status = XML_STATUS_OK;
    std::size_t done = 0;
    // A text of 2.5 MiB takes three calls, with last true on the third. The body runs once even
    // for an empty text, so expat gets its final call and can report that there is no root.
    do {
        const std::size_t n = std::min(kPiece, text.size() - done);
        const bool last = done + n == text.size();
        status = XML_Parse(parser.get(), text.data() + done, static_cast<int>(n), last ? 1 : 0);
        done += n;
    } while (status == XML_STATUS_OK && done < text.size());
    if (status == XML_STATUS_OK) return true;

    const XML_Error code = XML_GetErrorCode(parser.get());
    errorLine_ = static_cast<int>(XML_GetCurrentLineNumber(parser.get()));
    errorOffset_ = static_cast<std::int64_t>(XML_GetCurrentByteIndex(parser.get()));
    const auto at = static_cast<std::size_t>(std::max<std::int64_t>(errorOffset_, 0));
    switch (state.doctype ? XML_ERROR_ABORTED : code) {
        case XML_ERROR_ABORTED:
            error_ = "a document type declaration is not allowed";
            break;
        case XML_ERROR_NO_ELEMENTS:
            // For an a that holds an unclosed b, the top of open is b, so the message names the
            // innermost element left open.
            error_ = elements_.empty() ? "no root element"
                                       : "the text ends inside <" +
                                             elements_[static_cast<std::size_t>(state.open.empty() ? 0 : state.open.back())].name + ">";
            break;
        case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
            // After the root, expat refuses only a declaration, an element (a second root) or text.
            if (at + 1 < text.size() && text[at] == '<' && text[at + 1] == '?')
                error_ = "the XML declaration is not at the start";
            else if (at + 1 < text.size() && text[at] == '<' && text[at + 1] != '!')
                error_ = "more than one root element";
            else
                error_ = "text outside the root element";
            break;
        case XML_ERROR_MISPLACED_XML_PI:
            error_ = "the XML declaration is not at the start";
            break;
        default:
            error_ = XML_ErrorString(code);
            break;
    }
    // Cleared only now because the message above may quote an element's name; afterwards root() is
    // null.
    elements_.clear();
    return false;
}

bool XmlDocument::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    // An empty file passes this check, since inserting no characters marks buffer as failed and
    // not in; Parse then reports the missing root.
    if (!in) {
        elements_.clear();
        error_ = "cannot be read";
        errorLine_ = 0;
        errorOffset_ = 0;
        return false;
    }
    return Parse(std::move(buffer).str());
}

}  // namespace engine
