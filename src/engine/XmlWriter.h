#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes an XML text element by element, in the stored form that our saves and preference
/// files have always had: one element a line, indented by two spaces a level, an element with
/// only text on one line (`<a>3</a>`), an empty one as `<a />`, `&`, `<`, `>` escaped in text and
/// `"` too in attributes (control characters as numeric references), and a newline at the end.
///
///     XmlWriter w;
///     w.Declaration("1.0", "utf-16");
///     w.Open("SaveState");
///     w.Attribute("xmlns:xsi", "...");
///     w.Element("numOfCompLevels", "3");
///     w.Close();
///     std::string text = w.Finish();
class XmlWriter {
public:
    /// `<?xml version="..." encoding="..."?>`, the encoding left out when empty; before any element.
    void Declaration(std::string_view version, std::string_view encoding = {});
    /// Starts an element inside the open one (or the root).
    void Open(std::string_view name);
    /// An attribute of the element just opened, before its text or children.
    void Attribute(std::string_view name, std::string_view value);
    /// The element's text: it then takes no children and closes on the same line.
    void Text(std::string_view text);
    /// Ends the innermost open element.
    void Close();
    /// Open, Text and Close in one.
    void Element(std::string_view name, std::string_view text);
    /// Closes what is still open and hands over the text; the writer is then empty again.
    std::string Finish();

private:
    /// An open element: its start tag still open for attributes, or holding children or text.
    enum class State { Tag, Children, Text };
    struct OpenElement {
        std::string name;
        State state;
    };
    void Indent();
    static void Escape(std::string& out, std::string_view text, bool attribute);

    std::string out_;
    std::vector<OpenElement> open_;
};

}  // namespace engine
