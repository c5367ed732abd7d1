/*
 * Checks the XML writer and reader against literal text and against each other. The writer tests
 * open, fill and close elements in order and take the result from Finish, once to compare it
 * character by character and once to parse it back. The reader tests parse small documents and
 * walk them from root(), or check that a refused text leaves an empty root, a reason and a line
 * number. Each test makes its own writer or document, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/XmlDocument.h"
#include "engine/XmlWriter.h"

namespace {

using engine::XmlDocument;
using engine::XmlNode;
using engine::XmlWriter;

TEST(XmlWriter, NestingEmptyElementsAndTheClosingNewline) {
    XmlWriter w;
    w.Declaration("1.0", "utf-16");
    w.Open("root");
    w.Attribute("a", "1");
    w.Element("one", "3");
    w.Open("none");
    w.Close();
    w.Open("list");
    w.Element("int", "5");
    w.Open("deeper");
    // Empty text still counts as content, so this is written as a start and an end tag, while
    // "none" above, closed with nothing put in it, gets the short form.
    w.Element("int", "");
    // This closes only "deeper". "list" and the root are still open, and Finish writes their end
    // tags.
    w.Close();
    EXPECT_EQ(w.Finish(),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<root a=\"1\">\n"
              "  <one>3</one>\n"
              "  <none />\n"
              "  <list>\n"
              "    <int>5</int>\n"
              "    <deeper>\n"
              "      <int></int>\n"
              "    </deeper>\n"
              "  </list>\n"
              "</root>\n");
}

TEST(XmlWriter, AwkwardTextAndAttributesReadBackUnchanged) {
    // A preference value can be a whole saved document, quotes, markup and line breaks included.
    const std::string text = "<?xml version=\"1.0\"?>\n<a b=\"c\">&amp; 'x' > y\r\n\ttabbed</a>";
    // An XML reader turns raw line breaks and tabs in an attribute into spaces, so this value
    // survives only if the writer refers to them by number.
    const std::string attribute = "line one\nline two\t\"quoted\" <&>";
    XmlWriter w;
    w.Open("entry");
    w.Attribute("key", attribute);
    w.Text(text);
    const std::string written = w.Finish();

    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(written)) << doc.error() << "\n" << written;
    ASSERT_NE(doc.root().Attribute("key"), nullptr);
    EXPECT_EQ(*doc.root().Attribute("key"), attribute);
    // A reader turns a raw carriage return into a line feed, so the writer refers to it instead:
    // a stored value comes back byte for byte.
    EXPECT_EQ(doc.root().text(), text);
}

TEST(XmlDocument, ChildrenByNameInOrderWithTheirLinesAndAttributes) {
    XmlDocument doc;
    // The declaration says utf-16 although the text is held in plain bytes, and the parse must
    // still succeed.
    ASSERT_TRUE(doc.Parse("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<map size=\"4\">\n"
                          "  <point x=\"1\"/>\n  <island/>\n  <point x=\"2\">\n  </point>\n</map>"));
    const XmlNode map = doc.root();
    EXPECT_EQ(map.name(), "map");
    EXPECT_EQ(map.AttributeOr("size", "?"), "4");
    EXPECT_EQ(map.AttributeOr("depth", "?"), "?");
    std::string seen;
    for (const XmlNode p : map.Children("point")) seen += *p.Attribute("x") + "@" + std::to_string(p.line()) + " ";
    EXPECT_EQ(seen, "1@3 2@5 ");
    int all = 0;
    // Called without a name, Children gives the elements of every name; the line breaks and spaces
    // between them are not counted.
    for (const XmlNode n : map.Children()) all += n ? 1 : 0;
    EXPECT_EQ(all, 3);
    EXPECT_EQ(map.Child("island").line(), 4);

    // A missing branch is walked as nothing.
    const XmlNode missing = map.Child("water").Child("shore");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.name(), "");
    EXPECT_EQ(missing.Attribute("x"), nullptr);
    EXPECT_EQ(missing.Children().begin(), missing.Children().end());
}

TEST(XmlDocument, RefusesWhatIsNotWellFormedAndSaysWhereAndWhy) {
    struct Case {
        const char* text;
        const char* reason;
        int line;
    } cases[] = {
        {"", "no root element", 1},
        {"  \n ", "no root element", 2},
        {"<a>\n<b></a>", "mismatched tag", 2},
        {"<a>\n<b>", "the text ends inside <b>", 2},
        {"<a x=\"1\" x=\"2\"/>", "duplicate attribute", 1},
        {"<a>&nbsp;</a>", "undefined entity", 1},
        {"<a>\n</a>\n<a/>", "more than one root element", 3},
        {"<a/> and more", "text outside the root element", 1},
        {"\n<a/><![CDATA[x]]>", "text outside the root element", 2},
        {"<a/><?xml version=\"1.0\"?>", "not at the start", 1},
        {"<a>\x01</a>", "not well-formed", 1},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text)) << c.text;
        // The reason is looked for inside the message, so the parser may add words around it.
        EXPECT_NE(doc.error().find(c.reason), std::string::npos) << c.text << ": " << doc.error();
        EXPECT_EQ(doc.errorLine(), c.line) << c.text;
        EXPECT_FALSE(doc.root()) << c.text;
    }
}

TEST(XmlDocument, AParsedDocumentIsReplacedByTheNextParse) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<first/>"));
    // The failed parse also drops the first document, so no old root is left to be read by
    // mistake.
    EXPECT_FALSE(doc.Parse("<second>"));
    EXPECT_FALSE(doc.root());
    ASSERT_TRUE(doc.Parse("<third/>"));
    EXPECT_EQ(doc.root().name(), "third");
    EXPECT_EQ(doc.error(), "");
}

TEST(XmlDocument, ADocumentTypeAndWithItEntitiesThatMultiplyThemselvesAreRefused) {
    // Ten levels of ten references would be a billion copies of one word in memory.
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n<!ENTITY e0 \"lol\">\n";
    // Each entity refers ten times to the one before it: e1 stands for 10 words, e2 for 100, and
    // so on up to e10.
    for (int i = 1; i <= 10; ++i) {
        text += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) text += "&e" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    text += "]>\n<a>&e10;</a>";
    XmlDocument doc;
    EXPECT_FALSE(doc.Parse(text));
    EXPECT_FALSE(doc.root());
    EXPECT_EQ(doc.error(), "a document type declaration is not allowed");
    EXPECT_EQ(doc.errorLine(), 2);
}

}  // namespace
