#include "foundation/xml_character_place.h"
#include "foundation/xml_document.h"

#include "foundation/atomic_file.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string CRLF = "\r\n";

// The cursor's element (its parent and itself) and every child position in it, 0 (no child
// chosen) first; the cursor is left on the last child.
struct ChildPositions {
    int iParent = 0;
    int iCurrent = 0;
    std::vector<int> children = {0};
};

ChildPositions AllChildPositions(CXmlDocument& doc)
{
    ChildPositions all;
    int k = 0;
    doc.GetPosition(all.iParent, all.iCurrent, k);
    while (doc.FindChildElement()) {
        doc.GetPosition(all.iParent, all.iCurrent, k);
        all.children.push_back(k);
    }
    return all;
}

// Every record's offsets must point at the characters they describe.
void ExpectTableMatchesText(CXmlDocument& doc)
{
    CXmlDocument reparsed;
    ASSERT_TRUE(reparsed.SetDocumentText(doc.GetDocumentText())) << reparsed.GetLastError();
    // Walk both documents in step: same names, texts and markup everywhere.
    doc.SetPosition(0, 0, 0);
    reparsed.SetPosition(0, 0, 0);
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(reparsed.FindElement());
    int depth = 0;
    for (;;) {
        if (doc.FindChildElement()) {
            ASSERT_TRUE(reparsed.FindChildElement());
            EXPECT_EQ(doc.GetChildElementName(), reparsed.GetChildElementName());
            EXPECT_EQ(doc.GetChildText(), reparsed.GetChildText());
            EXPECT_EQ(doc.GetChildMarkup(), reparsed.GetChildMarkup());
            doc.IntoElement();
            reparsed.IntoElement();
            ++depth;
            continue;
        }
        EXPECT_FALSE(reparsed.FindChildElement());
        if (depth == 0)
            break;
        doc.OutOfElement();
        reparsed.OutOfElement();
        --depth;
    }
}

} // namespace

TEST(XmlDocumentParse, FailuresGiveTheirMessage)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"hello", "Element tag not found"},
        {"<a>", "Element tag not found"},
        {"<a", "End of tag not found"},
        {"<", "Abrupt end within tag"},
        {"<'a'>", "Tag starts with quote"},
        {"<!-- x", "Invalid node"},
        {"<?xml", "Invalid node"},
        {"<!DOCTYPE r [ <!ELEMENT r ANY>", "Invalid node"},
        {"<a></a", "End tag not completed for element a"},
        {"<a></", "End tag not completed for element a"},
        {"<a><b></a>", "End tag does not correspond to b"},
        {"<a></A>", "End tag does not correspond to a"},
        {"<r><ab>x</a></r>", "End tag does not correspond to ab"},
        {"<r><a>x</ab></r>", "End tag does not correspond to a"},
        {"<r><a>x</a", "End tag not completed for element a"},
        {"<a><b>", "Element tag not found"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        EXPECT_FALSE(doc.SetDocumentText(c.text)) << c.text;
        EXPECT_EQ(doc.GetLastError(), c.error) << c.text;
        EXPECT_FALSE(doc.IsWellFormed());
        EXPECT_EQ(doc.GetDocumentText(), c.text) << "a failed parse keeps the text";
        EXPECT_FALSE(doc.FindElement());
        EXPECT_FALSE(doc.FindChildElement());
        EXPECT_EQ(doc.GetNodeName(), "");
    }
}

TEST(XmlDocumentParse, LeadingEndTagFailsWithoutMessageAndEmptyTextFails)
{
    CXmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText("</a>"));
    EXPECT_EQ(doc.GetLastError(), "");
    EXPECT_FALSE(doc.SetDocumentText(""));
    EXPECT_FALSE(doc.SetDocumentText(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(CXmlDocument().IsWellFormed());
}

TEST(XmlDocumentParse, SkipsPrologAndReadsTexts)
{
    const struct {
        const char* text;
        const char* root;
        const char* value;
    } cases[] = {
        {"<?xml version='1.0'?><!-- c --><!DOCTYPE r [<!ELEMENT r ANY>]><r>x</r>", "r", "x"},
        {"<a/>", "a", ""},
        {"<a></a>", "a", ""},
        {"<a> x </a>", "a", " x "},
        {"<a>&#65;&lt;&unknown;</a>", "a", "A<&unknown;"},
        {"<a>&#x41;&#x;&#0;&#12354;&#8364;&#233;</a>", "a", "A&#x;&#0;&#12354;\x80\xE9"},
        {"<a>&#65 too far;&amp&quot;&apos;&gt;</a>", "a", "&#65 too far;&amp\"'>"},
        {"<a> <![CDATA[<x>]]> </a>", "a", "<x>"},
        {"<a><![CDATA[&lt;]]>tail</a>", "a", "&lt;"},
        {"<a><b/></a>", "a", ""},
        {"<a><!-- <b> --></a>", "a", "<!-- <b> -->"},
        {"<a x='>'>v</a>", "a", "'>v"},
        {"< a >y</a>", "a", "y"},
        {"<a>\xC4\xE9\x80</a>", "a", "\xC4\xE9\x80"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.text)) << c.text << ": " << doc.GetLastError();
        ASSERT_TRUE(doc.FindElement());
        EXPECT_EQ(doc.GetNodeName(), c.root) << c.text;
        int p, cur, k;
        doc.GetPosition(p, cur, k);
        EXPECT_EQ(doc.GetText(cur), c.value) << c.text;
    }
}

// The view is the text GetText makes, taken from the document itself where nothing is decoded.
TEST(XmlDocumentParse, TextViewsGiveWhatTextGives)
{
    const std::string plainLong(40, 'p');
    const std::string escapedLong = plainLong + "&amp;";
    const std::string angleLong = plainLong + "<!-- c -->";
    struct Case {
        std::string text;
        bool bInDocument; // the view lies in the document's text
    };
    const Case cases[] = {
        {"<a>12</a>", true},
        {"<a> x </a>", true},
        {"<a></a>", true},
        {"<a>" + plainLong + "</a>", true},
        {"<a>\xC4\xE9\x80</a>", true},
        {"<a/>", false},
        {"<a><b/></a>", false},
        {"<a>&#65;&lt;</a>", false},
        {"<a>" + escapedLong + "</a>", false},
        {"<a> <![CDATA[<x>]]> </a>", false},
        {"<a><!-- <b> --></a>", false},
        {"<a>" + angleLong + "</a>", false},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.text)) << c.text;
        ASSERT_TRUE(doc.FindElement());
        int p, cur, k;
        doc.GetPosition(p, cur, k);
        std::string scratch;
        const std::string_view view = doc.GetTextView(cur, scratch);
        EXPECT_EQ(view, doc.GetText(cur)) << c.text;
        const std::string& whole = doc.GetDocumentText();
        const bool bInDocument = !view.empty() && view.data() >= whole.data() &&
                                 view.data() < whole.data() + whole.size();
        if (!view.empty()) {
            EXPECT_EQ(bInDocument, c.bInDocument) << c.text;
        }
        doc.SetPosition(0, cur, cur);
        EXPECT_EQ(doc.GetChildTextView(scratch), doc.GetChildText()) << c.text;
    }
    CXmlDocument doc;
    std::string scratch;
    EXPECT_EQ(doc.GetTextView(-1, scratch), "");
    EXPECT_EQ(doc.GetChildTextView(scratch), "");
}

TEST(XmlDocumentParse, OnlyTheFirstTopLevelElementIsParsed)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<a/><b/>"));
    EXPECT_FALSE(doc.FindElement("b"));
    EXPECT_TRUE(doc.FindElement("a"));
    EXPECT_FALSE(doc.FindElement("b"));
}

TEST(XmlDocumentParse, TextIsCutAtTheFirstNul)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(std::string_view("<a/>\0<b>", 8)));
    EXPECT_EQ(doc.GetDocumentText(), "<a/>");
}

TEST(XmlDocumentParse, DeepNestingNeitherCrashesNorRecurses)
{
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<d>";
    CXmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(text));
    EXPECT_EQ(doc.GetLastError(), "Element tag not found");
    for (int i = 0; i < depth; ++i)
        text += "</d>";
    ASSERT_TRUE(doc.SetDocumentText(text));
    int steps = 0;
    while (doc.FindChildElement("d") && doc.IntoElement())
        ++steps;
    EXPECT_EQ(steps, depth - 1);
}

TEST(XmlDocumentRead, Attributes)
{
    const struct {
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {
        {"<a b=1/>", "b", ""},
        {"<a b='x'/>", "b", "x"},
        {"<a b = \"x &quot;y&quot;\"></a>", "b", "x \"y\""},
        {"<a c='1' b='2' b='3'/>", "b", "2"},
        {"<a B='1'/>", "b", ""},
        {"<a b/>", "b", ""},
        {"<a x='b' y='2'/>", "b", ""},
        {"<a>b='x'</a>", "b", ""},
        {"<b b='x'/>", "b", "x"},
        {"<a\tb='x &amp; y'>t</a>", "b", "x & y"},
        {"< a b='x'/>", "b", "x"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.text)) << c.text;
        int p, cur, k;
        std::string scratch;
        EXPECT_EQ(doc.GetAttribute(1, c.name), "") << "no current element yet";
        EXPECT_EQ(doc.GetAttributeView(1, c.name, scratch), "");
        ASSERT_TRUE(doc.FindElement());
        doc.GetPosition(p, cur, k);
        EXPECT_EQ(doc.GetAttribute(cur, c.name), c.value) << c.text;
        EXPECT_EQ(doc.GetAttributeView(cur, c.name, scratch), c.value) << c.text;
        EXPECT_EQ(doc.GetAttribute(cur, nullptr), "");
        EXPECT_EQ(doc.GetAttributeView(cur, nullptr, scratch), "");
        EXPECT_EQ(doc.GetAttribute(0, c.name), "");
    }
}

TEST(XmlDocumentRead, MarkupTakesTrailingWhiteSpaceOnlyUpToATag)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><a x='1'>t</a> \r\n<b/> text<c/>\r\n</r>"));
    ASSERT_TRUE(doc.FindChildElement("a"));
    EXPECT_EQ(doc.GetChildMarkup(), "<a x='1'>t</a> \r\n");
    ASSERT_TRUE(doc.FindChildElement("b"));
    EXPECT_EQ(doc.GetChildMarkup(), "<b/>");
    ASSERT_TRUE(doc.FindChildElement("c"));
    EXPECT_EQ(doc.GetChildMarkup(), "<c/>\r\n");
    EXPECT_EQ(doc.GetElementMarkup(0), "");
    EXPECT_EQ(doc.GetElementMarkup(999), "");
}

// The markup view must give the same text as the copy in every cursor state: on a fresh parse,
// after edits have moved the offsets, and on a copy that shares the table with an edited original.
TEST(XmlDocumentRead, MarkupViewMatchesMarkupInEveryState)
{
    struct Step {
        const char* path; // child searched from the root; nullptr = the cursor as left
        const char* markup;
    };
    const Step steps[] = {
        {"a", "<a x='1'>t</a> \r\n"},
        {"b", "<b/>"},
        {"c", "<c><d>u</d></c>\r\n"},
        {"nope", "<c><d>u</d></c>\r\n"},
    };
    auto check = [&](CXmlDocument& doc, const char* state) {
        doc.SetPosition(0, 0, 0);
        ASSERT_TRUE(doc.FindElement("r")) << state;
        for (const Step& step : steps) {
            doc.FindChildElement(step.path);
            EXPECT_EQ(doc.GetChildMarkupView(), step.markup) << state << " " << step.path;
            EXPECT_EQ(doc.GetChildMarkupView(), doc.GetChildMarkup()) << state;
        }
        int p = 0, cur = 0, k = 0;
        doc.GetPosition(p, cur, k);
        EXPECT_EQ(doc.GetElementMarkupView(cur), doc.GetElementMarkup(cur)) << state;
        EXPECT_EQ(doc.GetElementMarkupView(0), "") << state;
        EXPECT_EQ(doc.GetElementMarkupView(999), "") << state;
        doc.IntoElement(); // the child of "c" is not yet chosen
        EXPECT_EQ(doc.GetChildMarkupView(), "") << state;
    };
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><a x='1'>t</a> \r\n<b/> text<c><d>u</d></c>\r\n</r>"));
    check(doc, "parsed");
    CXmlDocument copy(doc);
    doc.SetPosition(0, 0, 0);
    ASSERT_TRUE(doc.FindElement("r"));
    int p = 0, root = 0, k = 0;
    doc.GetPosition(p, root, k);
    ASSERT_TRUE(doc.FindChildElement("a"));
    ASSERT_TRUE(doc.AddElement("n", "new", true, true));
    ASSERT_TRUE(doc.SetAttribute(root, "y", "long value"));
    check(doc, "edited");
    check(copy, "copy of the unedited document");
    ExpectTableMatchesText(doc);
}

// Whether a parent's child names repeat decides how FindFirstChildElement searches; with many
// children that is worked out by hashing the names. Each document must give what a search from
// the first child gives, for every child position and name.
TEST(XmlDocumentNavigate, FirstChildSearchAgreesHoweverManyChildrenRepeatNames)
{
    auto many = [](int n, const std::string& extra, bool bExtraFirst) {
        std::string children;
        for (int i = 0; i < n; ++i)
            children += "<n" + std::to_string(i) + ">" + std::to_string(i) + "</n" +
                        std::to_string(i) + ">";
        return "<r>" + (bExtraFirst ? extra + children : children + extra) + "</r>";
    };
    const struct {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {many(7, "", false), {"n0", "n6", "n7"}},
        {many(7, "<n0>again</n0>", false), {"n0", "n6"}},
        {many(40, "<n39>again</n39>", true), {"n39", "n1", "n40"}},
        {many(40, "<n20/>", false), {"n20", "n2", "n200"}},
        {many(100, "<n99>x</n99><n0>y</n0>", false), {"n0", "n99", "n9"}},
        {"<r><ab/><ba/><a/><b/><abc/><abd/><x>1</x><abd>2</abd></r>", {"abd", "ab", "x", "a"}},
        {"<r><ab/><ba/><a/><b/><abc/><abd/><x>1</x><y/><z/></r>", {"abd", "y", "abe"}},
        {"<r><a/><b/><c/><d/><e/><f/><g/>< a>2</a></r>", {"a", "g"}},
        {"<r><a/><b/><c/><d/><e/><f/><g/><a\t/></r>", {"a", "g"}},
        // Names of one length whose first, middle and last characters agree.
        {"<r><aXbYc/><aZbWc/><aQbRc>1</aQbRc><x/><aZbWc>2</aZbWc></r>", {"aZbWc", "aQbRc", "x"}},
        {"<r><aXbYc/><aZbWc>1</aZbWc><aQbRc/><x/></r>", {"aZbWc", "aXbYc", "aQbRc", "x", "aXbWc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.text)) << doc.GetLastError();
        ASSERT_TRUE(doc.FindElement("r"));
        const auto [p, cur, children] = AllChildPositions(doc);
        for (int child : children) {
            for (const std::string& name : c.names) {
                doc.SetPosition(p, cur, 0);
                const bool bExpected = doc.FindChildElement(name.c_str());
                const std::string expectedText = bExpected ? doc.GetChildText() : "-";
                doc.SetPosition(p, cur, child);
                EXPECT_EQ(doc.FindFirstChildElement(name.c_str()), bExpected) << child << name;
                EXPECT_EQ(bExpected ? doc.GetChildText() : "-", expectedText) << child << name;
            }
        }
    }
}

// A step to the next child of any name follows the child position's siblings; a position set to
// a child of another element, or under a parent not its own, is put right as a named search puts it.
TEST(XmlDocumentNavigate, StepsToAnyChildFollowTheChildPosition)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><a><x>1</x><y>2</y></a><b><z>3</z><w>4</w></b></r>"));
    auto position = [&doc] {
        std::array<int, 3> at{};
        doc.GetPosition(at[0], at[1], at[2]);
        return at;
    };
    ASSERT_TRUE(doc.FindElement("r"));
    const int r = position()[1];
    ASSERT_TRUE(doc.FindChildElement("a"));
    const int a = position()[2];
    ASSERT_TRUE(doc.FindChildElement("b"));
    const int b = position()[2];
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindChildElement());
    const int z = position()[2];
    EXPECT_EQ(doc.GetChildText(), "3");
    ASSERT_TRUE(doc.FindChildElement());
    EXPECT_EQ(doc.GetChildText(), "4");
    EXPECT_FALSE(doc.FindChildElement());
    EXPECT_EQ(doc.GetChildText(), "4") << "the last child stays the child position";

    doc.SetPosition(0, a, 0);
    ASSERT_TRUE(doc.FindChildElement(""));
    const int x = position()[2];
    EXPECT_EQ(doc.GetChildText(), "1");

    doc.SetPosition(r, a, z);
    ASSERT_TRUE(doc.FindChildElement());
    EXPECT_EQ(doc.GetChildText(), "4");
    EXPECT_EQ(position(), (std::array<int, 3>{r, b, position()[2]}));
    doc.SetPosition(b, a, x);
    ASSERT_TRUE(doc.FindChildElement());
    EXPECT_EQ(doc.GetChildText(), "2");
    EXPECT_EQ(position(), (std::array<int, 3>{r, a, position()[2]}));
}

TEST(XmlDocumentNavigate, PathsAndCursorSteps)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><s>1</s><t><s>2</s><u>3</u></t><s>4</s></r>"));
    // Right after a parse a child search lands on the root and searches its children.
    ASSERT_TRUE(doc.FindChildElement("s"));
    EXPECT_EQ(doc.GetChildText(), "1");
    ASSERT_TRUE(doc.FindChildElement("s"));
    EXPECT_EQ(doc.GetChildText(), "4");
    EXPECT_FALSE(doc.FindChildElement("s"));
    EXPECT_EQ(doc.GetChildText(), "4") << "a failed search leaves the cursor";

    int p, c, k;
    doc.GetPosition(p, c, k);
    doc.SetPosition(p, c, 0);
    ASSERT_TRUE(doc.FindChildElement("t/u"));
    EXPECT_EQ(doc.GetChildText(), "3");
    EXPECT_EQ(doc.GetNodeName(), "t");
    ASSERT_TRUE(doc.FindElement("/r/s"));
    EXPECT_EQ(doc.GetNodeName(), "s");
    doc.GetPosition(p, c, k);
    EXPECT_EQ(doc.GetText(c), "1");
    ASSERT_TRUE(doc.FindElement("/r/t/s"));
    doc.GetPosition(p, c, k);
    EXPECT_EQ(doc.GetText(c), "2");
    EXPECT_TRUE(doc.FindElement("/*/t/u"));
    EXPECT_EQ(doc.GetNodeName(), "u");
    EXPECT_FALSE(doc.FindElement("/r/x"));
    EXPECT_EQ(doc.GetNodeName(), "u");

    // "a[2]" and "a=x" find the first a; "*" finds any child.
    doc.SetPosition(0, 0, 0);
    ASSERT_TRUE(doc.FindChildElement("s[2]"));
    EXPECT_EQ(doc.GetChildText(), "1");
    doc.GetPosition(p, c, k);
    doc.SetPosition(p, c, 0);
    ASSERT_TRUE(doc.FindChildElement("*"));
    EXPECT_EQ(doc.GetChildElementName(), "s");

    // Into, out of, and on to the next sibling.
    ASSERT_TRUE(doc.FindChildElement("t"));
    ASSERT_TRUE(doc.IntoElement());
    EXPECT_EQ(doc.GetNodeName(), "t");
    ASSERT_TRUE(doc.FindChildElement("u"));
    ASSERT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetChildElementName(), "t");
    ASSERT_TRUE(doc.FindChildElement("s"));
    EXPECT_EQ(doc.GetChildText(), "4");
    ASSERT_TRUE(doc.OutOfElement() == false) << "r is at the top level";
    doc.SetPosition(0, 0, 0);
    EXPECT_FALSE(doc.IntoElement());
}

// FindFirstChildElement must find what clearing the child position and searching finds, from
// every child position, whether the names repeat or not, after an edit adds a repeated name, and
// on a copy that shares the table.
TEST(XmlDocumentNavigate, FirstChildSearchFindsWhatASearchFromTheFirstChildFinds)
{
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "ab", "missing",
                                            "a/x", "*", "b[2]", ""};
    auto check = [&names](CXmlDocument& doc, const char* stage) {
        SCOPED_TRACE(stage);
        doc.SetPosition(0, 0, 0);
        ASSERT_TRUE(doc.FindElement("r"));
        const auto [p, c, children] = AllChildPositions(doc);
        for (int child : children) {
            for (const std::string& name : names) {
                SCOPED_TRACE(testing::Message() << child << " " << name);
                doc.SetPosition(p, c, 0);
                const bool bExpected = doc.FindChildElement(name.c_str());
                int ep, ec, ek;
                doc.GetPosition(ep, ec, ek);
                doc.SetPosition(p, c, child);
                EXPECT_EQ(doc.FindFirstChildElement(name.c_str()), bExpected);
                int fp, fc, fk;
                doc.GetPosition(fp, fc, fk);
                EXPECT_EQ(fp, ep);
                EXPECT_EQ(fc, ec);
                EXPECT_EQ(fk, ek);
            }
        }
    };
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><h>8</h><a><x/></a><b>2</b><c/><d>4</d><e/><f/><g/>"
                                    "<ab/></r>"));
    check(doc, "distinct names");
    ASSERT_TRUE(doc.FindElement("/r"));
    int p, c, k;
    doc.GetPosition(p, c, k);
    doc.SetPosition(p, c, 0);
    ASSERT_TRUE(doc.AddElement("b", "again", false, true));
    check(doc, "a repeated name added");
    EXPECT_TRUE(doc.GetDocumentText().find("<b>again</b>") != std::string::npos);
    CXmlDocument copy(doc);
    check(copy, "a copy sharing the table");
    ASSERT_TRUE(doc.SetDocumentText("<r><a/><b/><c/><d/><e/><f/><g/><h/><b>2</b></r>"));
    check(doc, "a repeated name at the end");
}

TEST(XmlDocumentNavigate, ForeignPositionsReadNothing)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><a/></r>"));
    doc.SetPosition(-5, 1000, 77);
    int p, c, k;
    doc.GetPosition(p, c, k);
    EXPECT_EQ(p + c + k, 0);
    EXPECT_EQ(doc.GetText(-1), "");
    EXPECT_EQ(doc.GetElementName(12345), "");
    EXPECT_FALSE(doc.SetAttribute(12345, "a", "b"));
}

TEST(XmlDocumentEdit, WriterLayout)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.AddElement("R"));
    EXPECT_EQ(doc.GetDocumentText(), "<R/>" + CRLF);
    EXPECT_FALSE(doc.AddElement("R2")) << "one root per document";
    ASSERT_TRUE(doc.AddElement("A", "text", false, true));
    ASSERT_TRUE(doc.AddElement("B", "", false, true));
    ASSERT_TRUE(doc.AddElement("C", nullptr, false, true));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.AddElement("D", "1", false, true));
    ASSERT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetDocumentText(), "<R>" + CRLF + "<A>text</A>" + CRLF + "<B/>" + CRLF + "<C>" +
                                         CRLF + "<D>1</D>" + CRLF + "</C>" + CRLF + "</R>" + CRLF);
    ExpectTableMatchesText(doc);
    EXPECT_FALSE(doc.AddElement("", "x", false, true));
    EXPECT_FALSE(doc.AddElement(nullptr, "x", false, true));
}

TEST(XmlDocumentEdit, TextIsEscapedAndReadsBack)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.AddElement("R"));
    ASSERT_TRUE(doc.AddElement("X", "a<b&c>d \"q\" 'p'", false, true));
    EXPECT_EQ(doc.GetChildMarkup(), "<X>a&lt;b&amp;c&gt;d \"q\" 'p'</X>" + CRLF);
    EXPECT_EQ(doc.GetChildText(), "a<b&c>d \"q\" 'p'");
    ASSERT_TRUE(doc.AddElement("E", "", false, true));
    EXPECT_EQ(doc.GetChildText(), "");
}

TEST(XmlDocumentEdit, AddingToEmptyAndBareParentsAndBeforeAfter)
{
    const struct {
        const char* text;
        bool bBefore;
        bool bOnA; // child position on "a" first
        std::string expected;
    } cases[] = {
        {"<p/>", false, false, "<p>" + CRLF + "<new/>" + CRLF + "</p>"},
        {"<p></p>", false, false, "<p>" + CRLF + "<new/>" + CRLF + "</p>"},
        {"<p/>", true, false, "<p>" + CRLF + "<new/>" + CRLF + "</p>"},
        {"<p>\r\n<a/>\r\n</p>", false, true, "<p>\r\n<a/>\r\n<new/>\r\n</p>"},
        {"<p>\r\n<a/>\r\n</p>", true, true, "<p>\r\n<new/>\r\n<a/>\r\n</p>"},
        {"<p>\r\n<a/>\r\n</p>", false, false, "<p>\r\n<a/>\r\n<new/>\r\n</p>"},
        {"<p>\r\n<a/>\r\n</p>", true, false, "<p>\r\n<new/>\r\n<a/>\r\n</p>"},
        {"<p><a/>  <b/></p>", false, true, "<p><a/>  <new/>\r\n<b/></p>"},
        {"<p>txt</p>", false, false, "<p>txt<new/>\r\n</p>"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.text));
        ASSERT_TRUE(doc.FindElement());
        if (c.bOnA) {
            ASSERT_TRUE(doc.FindChildElement("a"));
        }
        ASSERT_TRUE(doc.AddElement("new", nullptr, c.bBefore, true)) << c.text;
        EXPECT_EQ(doc.GetDocumentText(), c.expected) << c.text;
        EXPECT_EQ(doc.GetChildElementName(), "new");
        ExpectTableMatchesText(doc);
    }
}

TEST(XmlDocumentEdit, SiblingsInTheMiddleKeepEveryOffsetRight)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.AddElement("R"));
    for (int i = 0; i < 1500; ++i) // enough records to fill and split several chunks
        ASSERT_TRUE(doc.AddElement("E", std::to_string(i).c_str(), false, true));
    doc.SetPosition(0, 1, 0);
    ASSERT_TRUE(doc.FindChildElement("E"));
    ASSERT_TRUE(doc.AddElement("First", "f", true, true));
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE(doc.FindChildElement("E"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.AddElement("Inner", "in", false, true));
    ASSERT_TRUE(doc.SetAttribute(3, "attr", "v<\"'"));
    ASSERT_TRUE(doc.OutOfElement());
    ASSERT_TRUE(doc.AddElement("Mid", "m", true, true));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.AddElement("Next", nullptr, false, false));
    EXPECT_EQ(doc.GetNodeName(), "Next");
    ExpectTableMatchesText(doc);
    doc.SetPosition(0, 1, 0);
    ASSERT_TRUE(doc.FindChildElement("First"));
    EXPECT_EQ(doc.GetChildText(), "f");
    EXPECT_EQ(doc.GetAttribute(3, "attr"), "v<\"'");
}

TEST(XmlDocumentEdit, Attributes)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><C>ff8000</C><E/></r>"));
    EXPECT_FALSE(doc.SetAttribute(2, "format", "hex")) << "no current element yet";
    ASSERT_TRUE(doc.FindChildElement("C"));
    int p, c, k;
    doc.GetPosition(p, c, k);
    ASSERT_TRUE(doc.SetAttribute(k, "format", "hex"));
    EXPECT_EQ(doc.GetDocumentText(), "<r><C format=\"hex\">ff8000</C><E/></r>");
    ASSERT_TRUE(doc.SetAttribute(k, "format", "dec"));
    EXPECT_EQ(doc.GetDocumentText(), "<r><C format=\"dec\">ff8000</C><E/></r>");
    ASSERT_TRUE(doc.SetAttribute(k, "q", "a\"b'c<"));
    EXPECT_EQ(doc.GetDocumentText(),
              "<r><C format=\"dec\" q=\"a&quot;b&apos;c&lt;\">ff8000</C><E/></r>");
    ASSERT_TRUE(doc.FindChildElement("E"));
    doc.GetPosition(p, c, k);
    ASSERT_TRUE(doc.SetAttributeInt(k, "n", -12));
    EXPECT_EQ(doc.GetChildMarkup(), "<E n=\"-12\"/>");
    EXPECT_EQ(doc.GetChildText(), "");
    EXPECT_FALSE(doc.SetAttribute(0, "n", "1"));
    ExpectTableMatchesText(doc);

    // A single-quoted value keeps its quotes.
    ASSERT_TRUE(doc.SetDocumentText("<r a='1'/>"));
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.SetAttribute(1, "a", "22"));
    EXPECT_EQ(doc.GetDocumentText(), "<r a='22'/>");
}

// One edit must leave the same text and table as adding the element and then setting the
// attribute on it, wherever the element goes.
TEST(XmlDocumentEdit, ElementWithAttributeMatchesAddThenSet)
{
    struct Case {
        const char* start; // "" = a fresh document whose root is added first
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"", "ff8000", "hex"},   {"", "", "dec"},        {"<r/>", "a<b", "x\"y'z&"},
        {"<r></r>", "1", ""},    {"<r>\r\n<a/>\r\n</r>\r\n", nullptr, "hex"},
    };
    for (const Case& c : cases) {
        CXmlDocument oneEdit, twoEdits;
        for (CXmlDocument* doc : {&oneEdit, &twoEdits}) {
            if (*c.start) {
                ASSERT_TRUE(doc->SetDocumentText(c.start));
                ASSERT_TRUE(doc->FindElement());
            } else {
                ASSERT_TRUE(doc->AddElement("R"));
            }
        }
        ASSERT_TRUE(oneEdit.AddChildElementWithAttribute("C", c.text, "format", c.value));
        ASSERT_TRUE(twoEdits.AddElement("C", c.text, false, true));
        int p, cur, k;
        twoEdits.GetPosition(p, cur, k);
        ASSERT_TRUE(twoEdits.SetAttribute(k, "format", c.value));
        EXPECT_EQ(oneEdit.GetDocumentText(), twoEdits.GetDocumentText()) << c.start;
        EXPECT_EQ(oneEdit.GetChildAttribute("format"), c.value);
        EXPECT_EQ(oneEdit.GetChildText(), c.text ? c.text : "");
        // Later edits land where they would after two edits.
        for (CXmlDocument* doc : {&oneEdit, &twoEdits}) {
            ASSERT_TRUE(doc->AddElement("D", "1", false, true));
            doc->GetPosition(p, cur, k);
            ASSERT_TRUE(doc->SetAttribute(k - 1, "more", "2")) << "on C, the record before D";
        }
        EXPECT_EQ(oneEdit.GetDocumentText(), twoEdits.GetDocumentText()) << c.start;
        ExpectTableMatchesText(oneEdit);
    }
    CXmlDocument empty;
    EXPECT_FALSE(empty.AddChildElementWithAttribute("C", "1", "format", "hex")) << "no current element";
    ASSERT_TRUE(empty.AddElement("R"));
    EXPECT_FALSE(empty.AddChildElementWithAttribute("C", "1", "", "hex"));
    EXPECT_FALSE(empty.AddChildElementWithAttribute("", "1", "format", "hex"));
    EXPECT_EQ(empty.GetDocumentText(), "<R/>" + CRLF);
}

TEST(XmlDocumentEdit, ValueRunningPastTheTagIsNotSpliced)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><a b='x>t</a><c q='y'/></r>"));
    ASSERT_TRUE(doc.FindChildElement("a"));
    int p, c, k;
    doc.GetPosition(p, c, k);
    EXPECT_FALSE(doc.SetAttribute(k, "b", "z"));
    EXPECT_EQ(doc.GetDocumentText(), "<r><a b='x>t</a><c q='y'/></r>");
}

// The escaping that one byte needs, as the rules above give it.
static std::string EscapedByte(unsigned char c, bool bAttribute)
{
    switch (c) {
    case '<': return "&lt;";
    case '&': return "&amp;";
    case '>': return "&gt;";
    case '"': return bAttribute ? "&quot;" : "\"";
    case '\'': return bAttribute ? "&apos;" : "'";
    case '\t': case '\r': case '\n': return std::string(1, static_cast<char>(c));
    default: return c < 0x20 ? "" : std::string(1, static_cast<char>(c));
    }
}

// Texts are scanned several bytes at a time: every byte value, at every place in and around such
// a group, high bytes before it, is escaped as it would be alone; so is a field of a run of
// children, written in one edit, against the same field added alone.
TEST(XmlDocumentEdit, EveryByteIsEscapedWhereverItStands)
{
    const std::string filler = "abcdefgh\xE9\x80\xFFijklmnopq";
    for (const bool bAttribute : {false, true}) {
        for (int c = 0; c < 256; ++c) {
            for (size_t at = 0; at <= filler.size(); ++at) {
                std::string text = filler;
                text.insert(at, 1, static_cast<char>(c));
                const std::string expected =
                    filler.substr(0, at) + EscapedByte(static_cast<unsigned char>(c), bAttribute) +
                    filler.substr(at);
                ASSERT_EQ(CXmlDocument::EscapeText(text, bAttribute), expected)
                    << "byte " << c << " at " << at << (bAttribute ? " in a value" : "");
            }
        }
    }
    for (int c = 1; c < 256; ++c) {
        std::string text = filler;
        text.insert(c % filler.size(), 1, static_cast<char>(c));
        CXmlDocument run;
        CXmlDocument alone;
        ASSERT_TRUE(run.AddElement("R"));
        ASSERT_TRUE(alone.AddElement("R"));
        const XmlChildText fields[] = {{"T", text}, {"A", "", "v", text}};
        ASSERT_TRUE(run.AddChildElements(fields, std::size(fields)));
        ASSERT_TRUE(alone.AddElement("T", text.c_str(), false, true));
        ASSERT_TRUE(alone.AddChildElementWithAttribute("A", "", "v", text.c_str()));
        ASSERT_EQ(run.GetDocumentText(), alone.GetDocumentText()) << "byte " << c;
    }
}

TEST(XmlDocumentEdit, Escaping)
{
    EXPECT_EQ(CXmlDocument::EscapeText("<a&b>\"'", false), "&lt;a&amp;b&gt;\"'");
    EXPECT_EQ(CXmlDocument::EscapeText("<a&b>\"'", true), "&lt;a&amp;b&gt;&quot;&apos;");
    EXPECT_EQ(CXmlDocument::EscapeText("\xE9\x80 plain", true), "\xE9\x80 plain");
    // Control characters other than tab, CR and LF cannot stand in XML, not even as references.
    EXPECT_EQ(CXmlDocument::EscapeText(std::string("a\x01\x1F\tb\r\n\0c\x7F", 10), false), "a\tb\r\nc\x7F");
    CXmlDocument doc;
    ASSERT_TRUE(doc.AddElement("R"));
    ASSERT_TRUE(doc.AddElement("Location", "127.0.0.1/up\x01" "dates\x0B", false, true));
    EXPECT_EQ(doc.GetDocumentText().find_first_of(std::string("\x01\x0B", 2)), std::string::npos);
    CXmlDocument reread;
    ASSERT_TRUE(reread.SetDocumentText(doc.GetDocumentText()));
    ASSERT_TRUE(reread.FindChildElement("Location"));
    EXPECT_EQ(reread.GetChildText(), "127.0.0.1/updates");
    // A text of such characters only is written as no text at all, whichever way it is added, so
    // that saving what was read back gives the same file.
    for (const bool bRun : {false, true}) {
        CXmlDocument only;
        ASSERT_TRUE(only.AddElement("R"));
        if (bRun) {
            const XmlChildText fields[] = {{"Args", "\x03"}, {"Name", ""}};
            only.AddChildElements(fields, std::size(fields));
        } else {
            ASSERT_TRUE(only.AddElement("Args", "\x03", false, true));
            ASSERT_TRUE(only.AddElement("Name", "", false, true));
        }
        EXPECT_EQ(only.GetDocumentText(), "<R>" + CRLF + "<Args/>" + CRLF + "<Name/>" + CRLF + "</R>" + CRLF) << bRun;
    }
}

// What escaping leaves out is never lost without a word: the document notes the first character
// and its element, a save of it is refused and leaves the file as it was, and a text set anew
// forgets the note. A reference to such a character is read as written, not as the character.
TEST(XmlDocumentEdit, ACharacterLeftOutRefusesTheSave)
{
    const CScratchFolder scratch("xmlleftout");
    const fs::path path = scratch.Path() / "out.xml";
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    const struct {
        const char* how;
        std::function<bool(CXmlDocument&)> add;
        char c;
        const char* element;
    } cases[] = {
        {"element", [](CXmlDocument& d) { return d.AddElement("Script", "a\fb", false, true); }, '\f', "Script"},
        {"run", [](CXmlDocument& d) {
             const XmlChildText fields[] = {{"Name", "n"}, {"Args", "\x01"}};
             return d.AddChildElements(fields, std::size(fields));
         }, '\x01', "Args"},
        {"attribute", [](CXmlDocument& d) {
             return d.AddElement("Colour", "1", false, true) && d.SetAttribute(d.GetChildPosition(), "format", "h\x0B");
         }, '\x0B', "Colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CXmlDocument doc;
        ASSERT_TRUE(doc.AddElement("R"));
        EXPECT_TRUE(doc.SaveFile(path.string()));
        EXPECT_EQ(doc.GetLeftOutCharacter(), 0);
        ASSERT_TRUE(c.add(doc));
        EXPECT_EQ(doc.GetLeftOutCharacter(), c.c);
        EXPECT_EQ(doc.GetLeftOutElement(), c.element);
        ASSERT_TRUE(WriteFileAtomic(path, "old"));
        EXPECT_FALSE(doc.SaveFile(path.string()));
        EXPECT_NE(doc.GetLastError().find("cannot be stored in an XML file"), std::string::npos) << doc.GetLastError();
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(path, bytes));
        EXPECT_EQ(bytes, "old");
        ASSERT_TRUE(doc.SetDocumentText("<R/>"));
        EXPECT_EQ(doc.GetLeftOutCharacter(), 0);
    }
    CXmlDocument read;
    ASSERT_TRUE(read.SetDocumentText("<R><A>x&#12;y&#x1F;z&#9;</A></R>"));
    ASSERT_TRUE(read.FindChildElement("A"));
    EXPECT_EQ(read.GetChildText(), "x&#12;y&#x1F;z\t");
    EXPECT_TRUE(CXmlDocument::IsForbiddenCharacter('\0'));
    EXPECT_TRUE(CXmlDocument::IsForbiddenCharacter('\x7F') == false);
    for (const char allowed : {'\t', '\r', '\n', ' ', '<', '&', '>', '\x80'})
        EXPECT_FALSE(CXmlDocument::IsForbiddenCharacter(allowed)) << int(allowed);
}

// A text read with a raw control character says where the first one is: the elements around it
// and its line, also after an edit moved it, and in an attribute.
TEST(XmlCharacterPlace, TheFirstRawForbiddenCharacterIsFoundWithItsElementsAndLine)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<a>\r\n<b>x</b>\r\n<c>\r\n<d>y\x16z\x01</d></c>\r\n<e/></a>"));
    SXmlCharacterPlace place = SXmlCharacterPlace::FindIn(doc);
    EXPECT_EQ(place.c, '\x16');
    EXPECT_EQ(place.element, "a/c/d");
    EXPECT_EQ(place.nLine, 4u);
    EXPECT_EQ(place.Message(), "The character U+0016 in \"a/c/d\" cannot be stored in an XML file.");
    ASSERT_TRUE(doc.FindElement("a"));
    ASSERT_TRUE(doc.FindChildElement("b"));
    ASSERT_TRUE(doc.AddElement("f", "g", false, true));
    place = SXmlCharacterPlace::FindIn(doc);
    EXPECT_EQ(place.element, "a/c/d");
    EXPECT_EQ(place.nLine, 5u);

    ASSERT_TRUE(doc.SetDocumentText("<a><b/><c k=\"\x02\"/></a>"));
    place = SXmlCharacterPlace::FindIn(doc);
    EXPECT_EQ(place.c, '\x02');
    EXPECT_EQ(place.element, "a/c");
    ASSERT_TRUE(doc.SetDocumentText("<a><b>tab\tCR\rLF\n&#12;</b></a>"));
    EXPECT_EQ(SXmlCharacterPlace::FindIn(doc).c, 0);
}

TEST(XmlDocumentBase64, Layout)
{
    const unsigned char zero[1] = {0};
    EXPECT_EQ(CXmlDocument::EncodeBase64(zero, 1), CRLF + "AA==" + CRLF);
    const unsigned char three[3] = {'M', 'a', 'n'};
    EXPECT_EQ(CXmlDocument::EncodeBase64(three, 3), CRLF + "TWFu");
    std::vector<unsigned char> bytes48(48, 0xFF);
    EXPECT_EQ(CXmlDocument::EncodeBase64(bytes48.data(), 48), CRLF + std::string(64, '/') + CRLF);
    EXPECT_EQ(CXmlDocument::EncodeBase64(nullptr, 0), CRLF);
    std::vector<unsigned char> bytes49(49, 0xFF);
    EXPECT_EQ(CXmlDocument::EncodeBase64(bytes49.data(), 49),
              CRLF + std::string(64, '/') + CRLF + "/w==" + CRLF);
}

TEST(XmlDocumentBase64, RoundTripsAtEverySizeAndRefusesSmallBuffers)
{
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 47u, 48u, 49u, 50u, 96u, 1000u}) {
        std::vector<unsigned char> in(n);
        for (size_t i = 0; i < n; ++i)
            in[i] = static_cast<unsigned char>(i * 37 + 11);
        std::string text = CXmlDocument::EncodeBase64(in.data(), n);
        int need = CXmlDocument::DecodeBase64(text.c_str(), nullptr, 0);
        ASSERT_GE(need, static_cast<int>(n));
        std::vector<unsigned char> out(static_cast<size_t>(need) + 1);
        ASSERT_EQ(CXmlDocument::DecodeBase64(text.c_str(), out.data(), need), static_cast<int>(n));
        EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin())) << n;
        if (n > 1) { // a size of 0 asks for the size needed
            EXPECT_EQ(CXmlDocument::DecodeBase64(text.c_str(), out.data(), static_cast<int>(n) - 1), 0)
                << n;
        }
    }
    EXPECT_EQ(CXmlDocument::DecodeBase64("0123456789", nullptr, 0), 9);
    unsigned char buf[8];
    EXPECT_EQ(CXmlDocument::DecodeBase64("TWFuTW", buf, 8), 3) << "a partial group is dropped";
    EXPECT_EQ(CXmlDocument::DecodeBase64(nullptr, buf, 8), 0);
    EXPECT_EQ(CXmlDocument::DecodeBase64("TWFu", buf, -1), 0);
}

TEST(XmlDocumentFile, LoadAndSaveKeepEveryByte)
{
    const CScratchFolder dirScratch("xmldoc");
    fs::path dir = dirScratch.Path();
    const std::string original = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!-- \xE9t\xE9 -->\n<r a='1'>\n\t<b>&amp;\xFF\x80</b>\r\n</r>\n trailing";
    fs::path in = dir / "in.xml";
    fs::path out = dir / "out.xml";
    {
        CXmlDocument writer;
        ASSERT_TRUE(writer.SetDocumentText(original));
        ASSERT_TRUE(writer.SaveFile(in.string()));
    }
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(in.string())) << doc.GetLastError();
    ASSERT_TRUE(doc.FindChildElement("b"));
    EXPECT_EQ(doc.GetChildText(), "&\xFF\x80");
    ASSERT_TRUE(doc.SaveFile(out.string()));
    std::string a, b;
    ASSERT_TRUE(ReadFileBytes(in, a));
    ASSERT_TRUE(ReadFileBytes(out, b));
    EXPECT_EQ(a, original);
    EXPECT_EQ(b, original);

    // A missing file leaves the document as it was, with a reason.
    EXPECT_FALSE(doc.LoadFile((dir / "missing.xml").string()));
    EXPECT_NE(doc.GetLastError().find("missing.xml"), std::string::npos);
    EXPECT_EQ(doc.GetDocumentText(), original);
    EXPECT_TRUE(doc.IsWellFormed());
    // A binary file fails to parse; a save into a missing folder fails.
    const std::string binary("\x01\x02<\0<a/>", 7);
    ASSERT_TRUE(WriteFileAtomic(dir / "bin.xml", binary));
    EXPECT_FALSE(doc.LoadFile((dir / "bin.xml").string()));
    EXPECT_EQ(doc.GetLastError(), "Abrupt end within tag");
    EXPECT_FALSE(doc.SaveFile((dir / "no" / "such" / "x.xml").string()));
    EXPECT_FALSE(doc.GetLastError().empty());
    fs::remove_all(dir);
}

// A large file is read over the text of the last large document dropped: each load holds its own
// file's bytes alone, whether the text before was longer or shorter.
TEST(XmlDocumentFile, LargeFilesReadInTurnHoldTheirOwnBytes)
{
    const CScratchFolder scratch("xmlspare");
    const fs::path file = scratch.Path() / "large.xml";
    for (size_t nBytes : {size_t{3} << 20, size_t{5} << 19, size_t{3} << 20, (size_t{3} << 20) + 77}) {
        const std::string text = "<r>" + std::string(nBytes, static_cast<char>('a' + nBytes % 26)) + "</r>";
        ASSERT_TRUE(WriteFileAtomic(file, text));
        CXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(file.string())) << doc.GetLastError();
        EXPECT_EQ(doc.GetDocumentText(), text) << nBytes;
    }
}

// A loaded text is cut at its first NUL byte as SetDocumentText cuts one, wherever the NUL lies
// against the blocks the parse reads: in one it reads, in one it steps over (a long comment or
// name), or after the root element; the message a failed parse leaves is the cut text's.
TEST(XmlDocumentFile, ALoadedTextIsCutAtItsFirstNul)
{
    const CScratchFolder scratch("xmlnul");
    const fs::path file = scratch.Path() / "nul.xml";
    const std::string nul(1, '\0');
    const std::string longName(100, 'n');
    const std::string longComment = "<!--" + std::string(150, '-') + " ";
    const std::string blanks(100, ' ');
    const struct {
        std::string text;
        bool bParsed;
        std::string error; // "prior": the message before the load stays
        size_t nCut;       // where the text is cut, from its end
    } cases[] = {
        {"<r>" + nul + "</r>", false, "Element tag not found", 5},
        {"<r/>" + nul + "<x", true, "prior", 3},
        {"<!-- -->" + nul + "<r/>", false, "Element tag not found", 5}, // whole, it would parse
        {"<r>" + longComment + nul + blanks + "--></r>", false, "Invalid node", 108},
        {"<r></r" + blanks + nul + blanks + ">", false, "End tag not completed for element r", 102},
        {"<r>" + longComment + "--></r>" + nul, true, "prior", 1},
        {"<" + longName + nul + "/>", false, "End of tag not found", 3},
        {"<r>" + std::string(200, 't') + nul + "</r>", false, "Element tag not found", 5},
        {"</r>" + nul + "<r/>", false, "prior", 5},
    };
    for (size_t nPad : {0, 1, 60, 63, 64, 65, 127}) {
        const std::string pad(nPad, ' ');
        for (const auto& c : cases) {
            const std::string text = pad + c.text;
            ASSERT_TRUE(WriteFileAtomic(file, text));
            CXmlDocument doc;
            EXPECT_FALSE(doc.LoadFile((scratch.Path() / "missing.xml").string()));
            const std::string prior = doc.GetLastError();
            EXPECT_EQ(doc.LoadFile(file.string()), c.bParsed) << nPad << ": " << c.text;
            EXPECT_EQ(doc.GetLastError(), c.error == "prior" ? prior : c.error) << nPad << ": " << c.text;
            EXPECT_EQ(doc.GetDocumentText(), text.substr(0, text.size() - c.nCut)) << nPad;
            EXPECT_EQ(doc.IsWellFormed(), c.bParsed) << nPad << ": " << c.text;
        }
    }
    // Cut to nothing, the text is not parsed at all.
    ASSERT_TRUE(WriteFileAtomic(file, nul + "<r/>"));
    CXmlDocument doc;
    EXPECT_FALSE(doc.LoadFile((scratch.Path() / "missing.xml").string()));
    const std::string prior = doc.GetLastError();
    EXPECT_FALSE(doc.LoadFile(file.string()));
    EXPECT_EQ(doc.GetLastError(), prior);
    EXPECT_EQ(doc.GetDocumentText(), "");
}

TEST(XmlDocumentCopy, CopiesAreIndependent)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.AddElement("R"));
    ASSERT_TRUE(doc.AddElement("A", "1", false, true));
    doc.SetDocumentText("bad");
    doc.SetDocumentText("<R>\r\n<A>1</A>\r\n</R>\r\n");
    ASSERT_TRUE(doc.FindChildElement("A"));
    CXmlDocument copy(doc);
    EXPECT_EQ(copy.GetLastError(), "") << "the last error is not copied";
    EXPECT_EQ(copy.GetChildText(), "1") << "the cursor is copied";
    ASSERT_TRUE(copy.AddElement("B", "2", false, true));
    EXPECT_EQ(doc.GetDocumentText(), "<R>\r\n<A>1</A>\r\n</R>\r\n");
    CXmlDocument assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetChildText(), "2");
    EXPECT_EQ(assigned.GetDocumentText(), copy.GetDocumentText());
}

// Copies share their text until one side edits: every kind of edit, on either side, must leave
// the other as it was.
TEST(XmlDocumentCopy, EditsOnEitherSideLeaveTheOtherAsItWas)
{
    const std::string text = "<R>\r\n<A>1</A>\r\n</R>\r\n";
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(text));
    ASSERT_TRUE(doc.FindChildElement("A"));
    CXmlDocument copy(doc);
    ASSERT_TRUE(doc.AddElement("B", "2", false, true));
    EXPECT_EQ(copy.GetDocumentText(), text);
    EXPECT_EQ(copy.GetChildText(), "1");

    CXmlDocument attributed(copy);
    int iParent, iCurrent, iChild;
    attributed.GetPosition(iParent, iCurrent, iChild);
    ASSERT_TRUE(attributed.SetAttribute(iChild, "k", "v"));
    EXPECT_EQ(attributed.GetChildAttribute("k"), "v");
    EXPECT_EQ(copy.GetDocumentText(), text);

    CXmlDocument replaced;
    replaced = copy;
    EXPECT_FALSE(replaced.SetDocumentText("bad"));
    EXPECT_EQ(copy.GetDocumentText(), text);
    EXPECT_EQ(copy.GetChildText(), "1");
    EXPECT_TRUE(copy.IsWellFormed());
}

// A text set in place reads as one set anew, whatever the document held and whoever shared it: a
// copy keeps its own, a NUL still ends the text, and a text taken from the document itself stays.
TEST(XmlDocumentCopy, TextSetInPlaceReadsAsTextSetAnew)
{
    using namespace std::string_view_literals;
    struct Case {
        std::string_view text;
        bool parses;
        const char* kept;
    } cases[] = {{"<S>\r\n</S>", true, "<S>\r\n</S>"},
                 {"<S/>\0<T/>"sv, true, "<S/>"},
                 {"<S><A>1</A>", false, "<S><A>1</A>"},
                 {"", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText("<R>\r\n" + std::string(300, 'x') + "<A>1</A>\r\n</R>"));
        ASSERT_TRUE(doc.FindElement("R"));
        ASSERT_TRUE(doc.AddElement("B", "2", false, true));
        const CXmlDocument copy(doc);
        CXmlDocument anew;
        EXPECT_EQ(doc.SetDocumentTextInPlace(c.text), c.parses);
        EXPECT_EQ(anew.SetDocumentText(c.text), c.parses);
        EXPECT_EQ(doc.GetDocumentText(), c.kept);
        EXPECT_EQ(doc.GetLastError(), anew.GetLastError());
        EXPECT_EQ(copy.GetDocumentText().substr(0, 5), "<R>\r\n");
        if (!c.parses)
            continue;
        for (CXmlDocument* edited : {&doc, &anew}) {
            ASSERT_TRUE(edited->FindElement("S"));
            ASSERT_TRUE(edited->AddElement("C", "3", false, true));
        }
        ASSERT_TRUE(doc.SetDocumentTextInPlace(doc.GetDocumentText()));
        EXPECT_EQ(doc.GetDocumentText(), anew.GetDocumentText());
        ASSERT_TRUE(doc.FindElement("S/C"));
        EXPECT_EQ(doc.GetText(2), "3");
    }
}

// Name searches rely on the name length each record keeps: names after a blank, names cut short
// by a blank or an attribute, and added elements must be found as the tokenizer reads them.
TEST(XmlDocumentNames, SearchesFindNamesHoweverTheTagIsWritten)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<R><A>1</A>< B>2</B><C x=\"1\">3</C><D/><AB>5</AB></R>"));
    ASSERT_TRUE(doc.FindElement("R"));
    for (const char* name : {"AB", "B", "C", "D", "A"}) {
        doc.SetPosition(0, 1, 0);
        ASSERT_TRUE(doc.FindChildElement(name)) << name;
        EXPECT_EQ(doc.GetChildElementName(), name);
    }
    doc.SetPosition(0, 1, 0);
    ASSERT_TRUE(doc.FindChildElement("A B"));
    EXPECT_EQ(doc.GetChildElementName(), "A");
    ASSERT_TRUE(doc.FindChildElement("C x"));
    EXPECT_EQ(doc.GetChildText(), "3");

    ASSERT_TRUE(doc.AddElement("E F", "6", false, true));
    ASSERT_TRUE(doc.AddElement(" G", "7", false, true));
    for (const char* name : {"E", "G"}) {
        doc.SetPosition(0, 1, 0);
        ASSERT_TRUE(doc.FindChildElement(name)) << name;
        EXPECT_EQ(doc.GetChildElementName(), name);
    }
    doc.SetPosition(0, 0, 0);
    ASSERT_TRUE(doc.FindElement("/R/E"));
    EXPECT_EQ(doc.GetNodeName(), "E");
}

namespace {

// Every element in document order as depth, name and text.
std::vector<std::string> Outline(CXmlDocument& doc)
{
    std::vector<std::string> lines;
    doc.SetPosition(0, 0, 0);
    if (!doc.FindElement())
        return lines;
    int p, cur, k;
    doc.GetPosition(p, cur, k);
    lines.push_back("0 " + doc.GetNodeName() + "=" + doc.GetText(cur));
    int depth = 0;
    for (;;) {
        if (doc.FindChildElement()) {
            lines.push_back(std::to_string(depth + 1) + " " + doc.GetChildElementName() + "=" +
                            doc.GetChildText());
            doc.IntoElement();
            ++depth;
            continue;
        }
        if (depth == 0)
            break;
        doc.OutOfElement();
        --depth;
    }
    return lines;
}

} // namespace

// Usual tags are read without the tokenizer; a tag written any other way takes it. Both must
// describe the same tree.
TEST(XmlDocumentParse, UsualAndUnusualTagsGiveTheSameTree)
{
    const struct {
        const char* usual;
        const char* unusual;
    } cases[] = {
        {"<a><b>1</b><c/></a>", "< a ><\tb\r\n>1</ b ><c\n/></a\t>"},
        {"<a><b x='1'>2</b></a>", "<a ><b  x = '1' >2</b\n></ a>"},
        {"<a><b>&lt;</b><b/></a>", "<\na>< b>&lt;</b >< b /></a >"},
        {"<a><b-c.d>3</b-c.d></a>", "<a>< b-c.d >3</ b-c.d></a>"},
        {"<a><?pi x?><b>4</b><!--<c>--></a>", "< a><?pi x?>< b>4</b  ><!--<c>--></a>"},
        {"<a><b\"q>5</b\"q></a>", "<a>< b\"q >5</ b\"q ></a>"},
    };
    for (const auto& c : cases) {
        CXmlDocument usual;
        CXmlDocument unusual;
        ASSERT_TRUE(usual.SetDocumentText(c.usual)) << c.usual << ": " << usual.GetLastError();
        ASSERT_TRUE(unusual.SetDocumentText(c.unusual)) << c.unusual << ": " << unusual.GetLastError();
        EXPECT_EQ(Outline(usual), Outline(unusual)) << c.usual << " / " << c.unusual;
    }
}

// A plain name is searched without the path handling: it must find what the path finds.
TEST(XmlDocumentNavigate, PlainNamesFindWhatPathsFind)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<R><AB>1</AB><A>2</A>< B>3</B><B x='y'>4</B><Bb>5</Bb><C/></R>"));
    for (const char* name : {"A", "AB", "B", "Bb", "C", "D", "b"}) {
        doc.SetPosition(0, 0, 0);
        const bool bPlain = doc.FindElement("R") && doc.FindChildElement(name);
        const std::string plain = bPlain ? doc.GetChildText() : "none";
        doc.SetPosition(0, 0, 0);
        const bool bPath = doc.FindElement((std::string("/R/") + name).c_str());
        int p, cur, k;
        doc.GetPosition(p, cur, k);
        const std::string path = bPath ? doc.GetText(cur) : "none";
        EXPECT_EQ(plain, path) << name;
    }
}

// Texts with entities are decoded in a buffer on the stack when short and in the string when
// long: both must give the same characters.
TEST(XmlDocumentRead, EntitiesDecodeAlikeInShortAndLongTexts)
{
    for (size_t repeats : {1, 20, 25, 26, 60, 400}) {
        std::string escaped;
        std::string expected;
        for (size_t i = 0; i < repeats; ++i) {
            escaped += "x&lt;&#65;&amp;&bad;";
            expected += "x<A&&bad;";
        }
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText("<a>" + escaped + "</a>"));
        ASSERT_TRUE(doc.FindElement("a"));
        int p, cur, k;
        doc.GetPosition(p, cur, k);
        EXPECT_EQ(doc.GetText(cur), expected) << repeats;
        std::string attribute = "<a v=\"" + escaped + "\"/>";
        ASSERT_TRUE(doc.SetDocumentText(attribute));
        ASSERT_TRUE(doc.FindElement("a"));
        EXPECT_EQ(doc.GetAttribute(1, "v"), expected) << repeats;
    }
}

// Short texts are decoded on the stack, longer ones in the string itself: an entity cut off by
// the end of the text stays as written on either side of that length.
TEST(XmlDocumentRead, EntitiesAtTheEndDecodeAlikeAtEveryLength)
{
    const struct {
        const char* escaped;
        const char* decoded;
    } endings[] = {
        {"&lt;", "<"}, {"&#65", "&#65"}, {"&am", "&am"}, {"&", "&"}, {"&#x41;&gt", "A&gt"},
    };
    for (size_t pad : {0, 55, 59, 60, 61, 62, 63, 64, 70, 247, 250, 252, 253, 254, 255, 256, 257}) {
        for (const auto& e : endings) {
            const std::string escaped = std::string(pad, 'x') + e.escaped;
            const std::string expected = std::string(pad, 'x') + e.decoded;
            CXmlDocument doc;
            ASSERT_TRUE(doc.SetDocumentText("<a v=\"" + escaped + "\">" + escaped + "</a>"));
            ASSERT_TRUE(doc.FindElement("a"));
            EXPECT_EQ(doc.GetText(1), expected) << escaped;
            EXPECT_EQ(doc.GetAttribute(1, "v"), expected) << escaped;
        }
    }
}

// The record table grows by blocks and starts with a small one: documents of every size around
// those steps parse, copy and take edits on both sides.
TEST(XmlDocumentCopy, TablesOfEverySizeCopyAndEdit)
{
    for (int elements : {1, 14, 15, 16, 17, 1022, 1023, 1024, 1025, 2048, 2049}) {
        std::string text = "<R>\r\n";
        for (int i = 1; i < elements; ++i)
            text += "<E>" + std::to_string(i) + "</E>\r\n";
        text += "</R>\r\n";
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(text));
        ASSERT_TRUE(doc.FindElement("R"));
        CXmlDocument copy(doc);
        ASSERT_TRUE(copy.AddElement("Copy", "c", false, true));
        ASSERT_TRUE(doc.AddElement("Original", "o", true, true));
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(copy.AddElement("More", std::to_string(i).c_str(), false, true));
        EXPECT_EQ(Outline(doc).size(), static_cast<size_t>(elements) + 1) << elements;
        EXPECT_EQ(Outline(copy).size(), static_cast<size_t>(elements) + 21) << elements;
        ExpectTableMatchesText(doc);
        ExpectTableMatchesText(copy);
    }
}

// Blocks of a dropped table serve the next tables: documents built while others live, after others
// were dropped, each keep their own records (a block handed out twice would mix them).
TEST(XmlDocumentCopy, TablesBuiltAfterOthersWereDroppedKeepTheirOwnRecords)
{
    auto build = [](CXmlDocument& doc, const char* name, int elements) {
        ASSERT_TRUE(doc.SetDocumentText("<R>\r\n</R>"));
        ASSERT_TRUE(doc.FindElement("R"));
        for (int i = 0; i < elements; ++i)
            ASSERT_TRUE(doc.AddElement(name, std::to_string(i).c_str(), false, true));
    };
    auto expectBuilt = [](CXmlDocument& doc, const char* name, int elements) {
        doc.SetPosition(0, 0, 0);
        ASSERT_TRUE(doc.FindElement("R"));
        doc.IntoElement();
        for (int i = 0; i < elements; ++i) {
            ASSERT_TRUE(doc.FindElement(name)) << name << " " << i;
            int iParent = 0, iCurrent = 0, iChild = 0;
            doc.GetPosition(iParent, iCurrent, iChild);
            EXPECT_EQ(doc.GetText(iCurrent), std::to_string(i));
        }
        EXPECT_FALSE(doc.FindElement());
        ExpectTableMatchesText(doc);
    };
    for (int round = 0; round < 3; ++round) {
        auto dropped = std::make_unique<CXmlDocument>();
        build(*dropped, "Old", 5000);
        dropped.reset();
        CXmlDocument first;
        CXmlDocument second;
        build(first, "First", 3000);
        build(second, "Second", 4000);
        expectBuilt(first, "First", 3000);
        expectBuilt(second, "Second", 4000);
    }
}

// Markup is searched several characters at a time with a character-by-character tail: a tag or
// the end of the text at any distance from the search start must be found alike.
TEST(XmlDocumentParse, MarkupIsFoundAtEveryDistance)
{
    for (size_t n = 0; n <= 40; ++n) {
        const std::string fill(n, 'x');
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText("<r>" + fill + "<e" + fill + ">" + fill + "</e" + fill +
                                        ">" + fill + "</r>"))
            << n << ": " << doc.GetLastError();
        ASSERT_TRUE(doc.FindElement(("/r/e" + fill).c_str()));
        int p, cur, k;
        doc.GetPosition(p, cur, k);
        EXPECT_EQ(doc.GetText(cur), fill) << n;
        EXPECT_EQ(doc.GetElementMarkup(cur), "<e" + fill + ">" + fill + "</e" + fill + ">") << n;

        const struct {
            std::string text;
            std::string error;
        } failures[] = {
            {"<r>" + fill, "Element tag not found"},
            {"<r>" + fill + "<", "Abrupt end within tag"},
            {"<r" + fill, "End of tag not found"},
            {"<r" + fill + ">" + fill + "</r" + fill, "End tag not completed for element r" + fill},
        };
        for (const auto& f : failures) {
            CXmlDocument bad;
            EXPECT_FALSE(bad.SetDocumentText(f.text)) << f.text;
            EXPECT_EQ(bad.GetLastError(), f.error) << f.text;
        }
    }
}

// The characters between entities are copied in blocks where the document has a block to read
// there, and one by one near its end: every spacing of the entities decodes alike either way.
TEST(XmlDocumentRead, EntitiesDecodeAlikeAtEveryDistanceAndNearTheEnd)
{
    const std::string tail(40, ' ');
    for (size_t before = 0; before <= 40; ++before) {
        for (size_t between : {0, 1, 15, 16, 17, 33}) {
            const std::string escaped =
                std::string(before, 'a') + "&amp;" + std::string(between, 'b') + "&#66;c";
            const std::string expected =
                std::string(before, 'a') + "&" + std::string(between, 'b') + "Bc";
            for (const std::string& text : {"<e v='" + escaped + "'>" + escaped + "</e>",
                                            "<e v='" + escaped + "'>" + escaped + "</e>" + tail}) {
                CXmlDocument doc;
                ASSERT_TRUE(doc.SetDocumentText(text)) << text;
                ASSERT_TRUE(doc.FindElement("e"));
                EXPECT_EQ(doc.GetText(1), expected) << text;
                EXPECT_EQ(doc.GetAttribute(1, "v"), expected) << text;
                std::string scratch;
                EXPECT_EQ(doc.GetTextView(1, scratch), expected) << text;
            }
        }
    }
}

// What is learnt of a record's child names is kept with the table: a copy sharing it, and each
// side after an edit that repeats a name, must still find the first child of every name.
TEST(XmlDocumentNavigate, LearntChildNamesHoldInCopiesAndAfterEdits)
{
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // Every (child position, name): the found child's text, or "-" when none is found.
    auto found = [&names](CXmlDocument& doc) {
        std::vector<std::string> texts;
        doc.SetPosition(0, 0, 0);
        EXPECT_TRUE(doc.FindElement("r"));
        const auto [p, c, children] = AllChildPositions(doc);
        for (int child : children) {
            for (const char* name : names) {
                doc.SetPosition(p, c, child);
                texts.push_back(doc.FindFirstChildElement(name) ? doc.GetChildText() : "-");
            }
        }
        return texts;
    };
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(
        "<r><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e><f>6</f><g>7</g></r>"));
    const std::vector<std::string> before = found(doc); // learns that the names differ
    CXmlDocument copy(doc);
    EXPECT_EQ(found(copy), before);
    ASSERT_TRUE(copy.FindElement("/r"));
    ASSERT_TRUE(copy.AddElement("b", "again", false, true)); // now "b" repeats, last
    ASSERT_TRUE(copy.AddElement("h", "8", false, true));
    const std::vector<std::string> edited = found(copy);
    EXPECT_EQ(found(doc), before);
    CXmlDocument reparsed;
    ASSERT_TRUE(reparsed.SetDocumentText(copy.GetDocumentText()));
    EXPECT_EQ(found(reparsed), edited);
    EXPECT_EQ(std::count(edited.begin(), edited.end(), "again"), 0);
}

// Reading into a caller's string takes its own way through short, long, plain and escaped texts:
// whatever the string held before, it ends up with what GetText gives.
TEST(XmlDocumentRead, TextIntoAStringGivesWhatTextGives)
{
    const std::string pad(40, 'p');
    std::vector<std::string> contents = {
        "", " x ", "12", "\xC4\xE9\x80", "&lt;&gt;&amp;", "&lt", "&l", "&", "&amp", "&am;",
        "&#65;&quot;&apos;", "a&lt;b&gt;c&amp;d", "&lt;&#x41;&unknown;", " <![CDATA[<x>]]> ",
        "<![CDATA[&lt;]]>tail", "<!-- <b> -->&lt;", "<b/>", pad + "&amp;" + pad, pad + pad + pad,
        std::string(300, 'q') + "&gt;", "&gt;" + std::string(300, 'q'), std::string(600, 'r'),
    };
    for (size_t before = 0; before <= 17; ++before) {
        for (const char* entity : {"&lt;", "&gt;", "&amp;", "&#66;", "&lt", "&gt", "&amp", "&"})
            contents.push_back(std::string(before, 'a') + entity + std::string(17 - before, 'b'));
    }
    for (const std::string& content : contents) {
        for (const std::string& text : {"<a>" + content + "</a>", "<a x='&lt;'>" + content + "</a>",
                                        "<r><a>" + content + "</a>" + pad + "</r>"}) {
            CXmlDocument doc;
            ASSERT_TRUE(doc.SetDocumentText(text)) << text;
            ASSERT_TRUE(doc.FindElement("a") || doc.FindChildElement("a")) << text;
            int p, cur, child;
            doc.GetPosition(p, cur, child);
            const int iPos = child ? child : cur;
            for (std::string out : {std::string(), std::string("old"), std::string(500, 'o')}) {
                doc.GetText(iPos, out);
                EXPECT_EQ(out, doc.GetText(iPos)) << text;
            }
        }
    }
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<r><a>1</a></r>"));
    std::string out = "old";
    doc.GetText(-1, out);
    EXPECT_EQ(out, "");
    doc.GetText(1, out);
    EXPECT_EQ(out, "") << "an element with children has no text";
    ASSERT_TRUE(doc.FindElement("r"));
    ASSERT_TRUE(doc.FindChildElement("a"));
    doc.GetChildText(out);
    EXPECT_EQ(out, "1");
    // After an edit the offsets move, and a copy sharing the table reads alike.
    CXmlDocument copy(doc);
    ASSERT_TRUE(doc.AddElement("b", "x<y&z", true, true));
    doc.SetPosition(0, 1, 0);
    ASSERT_TRUE(doc.FindChildElement("b"));
    doc.GetChildText(out);
    EXPECT_EQ(out, "x<y&z");
    ASSERT_TRUE(doc.FindChildElement("a"));
    doc.GetChildText(out);
    EXPECT_EQ(out, "1");
    copy.GetChildText(out);
    EXPECT_EQ(out, "1");
}

// Names are compared a word at a time up to eight characters: a name that differs from a child's
// in any one character, at every length around those words, finds nothing, and the same name
// finds the child.
TEST(XmlDocumentNavigate, NamesDifferingInOneCharacterAtEveryLengthAreTold)
{
    for (size_t length = 1; length <= 12; ++length) {
        const std::string name = std::string("abcdefghijkl").substr(0, length);
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText("<r><x/><" + name + ">v</" + name + "></r>"));
        ASSERT_TRUE(doc.FindElement("r"));
        for (size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'Z';
            EXPECT_FALSE(doc.FindFirstChildElement(other.c_str())) << other;
            doc.SetPosition(0, 1, 0);
            EXPECT_FALSE(doc.FindChildElement(other.c_str())) << other;
        }
        EXPECT_TRUE(doc.FindFirstChildElement(name.c_str())) << name;
        EXPECT_EQ(doc.GetChildText(), "v");
        doc.SetPosition(0, 1, 0);
        EXPECT_TRUE(doc.FindChildElement(name.c_str())) << name;
    }
}

// A few children are told apart pairwise, more by sorting: from every child position, before and
// after the answer is learnt and after an edit that repeats a name, the first child of each name
// is found, as a search from the first child finds it.
TEST(XmlDocumentNavigate, FirstChildOfEachNameAmongFewAndManyChildren)
{
    const char* families[] = {"a",       "ab",      "aa",       "abc",     "aba",
                              "abcdef",  "abcdea",  "aabcde",   "abcdefg", "abcdefa",
                              "abcdeff", "bacdefgh"};
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "z"};
    for (const char* family : families) {
        std::string text = "<r>";
        for (size_t n = 0; family[n]; ++n)
            text += std::string("<") + family[n] + ">" + std::to_string(n) + "</" + family[n] + ">";
        text += "</r>";
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(text));
        auto check = [&](CXmlDocument& d, size_t nChildren, const std::string& what) {
            for (int pass = 0; pass < 2; ++pass) {
                for (size_t k = 0; k <= nChildren; ++k) {
                    for (const char* name : names) {
                        d.SetPosition(0, 1, 0);
                        const bool bExpected = d.FindChildElement(name);
                        int p, c, expected;
                        d.GetPosition(p, c, expected);
                        d.SetPosition(0, 1, k == 0 ? 0 : static_cast<int>(k) + 1);
                        EXPECT_EQ(d.FindFirstChildElement(name), bExpected) << what << name << k;
                        int child;
                        d.GetPosition(p, c, child);
                        if (bExpected) {
                            EXPECT_EQ(child, expected) << what << " " << name << " from " << k;
                        }
                    }
                }
            }
        };
        const size_t nChildren = std::strlen(family);
        check(doc, nChildren, family);
        CXmlDocument copy(doc);
        copy.SetPosition(0, 1, 0);
        ASSERT_TRUE(copy.AddElement(family, "x", true, true)); // repeats nothing: a longer name
        ASSERT_TRUE(copy.AddElement("a", "again", false, true)); // after the new first child
        check(copy, nChildren + 2, std::string(family) + " edited");
        check(doc, nChildren, std::string(family) + " original");
    }
}

namespace {

// Checks the table against the text without moving the cursor.
void ExpectTableMatchesTextHere(CXmlDocument& doc)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    ExpectTableMatchesText(doc);
    doc.SetPosition(iParent, iCurrent, iChild);
}

} // namespace

// Appends in document order defer moving their ancestors' end tags; every other edit, read or copy
// in the middle of such a run must see the offsets an edit-by-edit update gives. Each step is
// checked against a parse of the text, so every edit works from exact offsets.
TEST(XmlDocumentEdit, OffsetsHoldThroughRunsOfAppendsAndWhatInterruptsThem)
{
    const struct {
        const char* start;
        const char* steps; // see the switch below
    } cases[] = {
        {"<R/>", "ccc>ccc>cc<<c"},              // empty parents opened on the way down
        {"<R></R>", "c>c>c>cc<c<c<cc"},          // bare parent
        {"<R>\r\n<a/>\r\n</R>", "cbcbc>cc<bc"},  // before and after siblings
        {"<R>txt</R>", "c>c>c>c>c>c>c>c<<<<<<<c"},  // deep nesting, then back out
        {"<R/>", "cc>cm cc<mcc>ccmcc"},          // reads in the middle of runs
        {"<R/>", "c>cccjccc>ccjcc<c"},           // an edit far from the run, then back to it
        {"<R/>", "c>ccaccc<ac>cca"},             // attributes on open and closed elements
        {"<R/>", "c>cckcc<kc>ckc"},              // copies sharing the table mid-run
        {"<R/>", "c>c>csc<sc<c"},                // siblings after the current element
        {"<R/>", "c>c>cc<pc>c<<pcc"},            // an edit after an early child, then appends
        {"<R/>", "c>c>cac<a<ac"},                // attributes on the last record and its parents
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.steps);
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.start));
        ASSERT_TRUE(doc.FindElement());
        int n = 0;
        for (const char* step = c.steps; *step; ++step) {
            const std::string name = "E" + std::to_string(n++);
            int iParent, iCurrent, iChild;
            doc.GetPosition(iParent, iCurrent, iChild);
            switch (*step) {
            case 'c': // append a child, with a text every other time
                ASSERT_TRUE(doc.AddElement(name.c_str(), n % 2 ? nullptr : "t", false, true));
                EXPECT_EQ(doc.GetChildElementName(), name);
                break;
            case 'b': // insert before the current child
                ASSERT_TRUE(doc.AddElement(name.c_str(), "b&", true, true));
                break;
            case 's': // a sibling after the current element
                ASSERT_TRUE(doc.AddElement(name.c_str(), "s", false, false));
                EXPECT_EQ(doc.GetNodeName(), name);
                break;
            case '>':
                ASSERT_TRUE(doc.IntoElement());
                break;
            case '<':
                ASSERT_TRUE(doc.OutOfElement());
                break;
            case 'm': // read what lies behind the open end tags
                EXPECT_FALSE(doc.GetChildMarkup().empty());
                EXPECT_NE(doc.GetElementMarkup(iCurrent).find("</"), std::string::npos);
                break;
            case 'a':
                ASSERT_TRUE(doc.SetAttribute(iChild ? iChild : iCurrent, "k", "long value"));
                ASSERT_TRUE(doc.SetAttribute(iChild ? iChild : iCurrent, "k", "v"));
                break;
            case 'p': { // add after the root's first child, whose subtree does not end the text
                doc.SetPosition(0, 1, 0);
                ASSERT_TRUE(doc.FindChildElement());
                ASSERT_TRUE(doc.AddElement(name.c_str(), "p", false, true));
                doc.SetPosition(iParent, iCurrent, iChild);
                break;
            }
            case 'j': { // add under the root's first child, away from the run
                doc.SetPosition(0, 1, 0);
                ASSERT_TRUE(doc.FindChildElement());
                ASSERT_TRUE(doc.AddElement(name.c_str(), "j", true, true));
                doc.SetPosition(iParent, iCurrent, iChild);
                break;
            }
            case 'k': { // a copy edits its own way; the original goes on
                CXmlDocument copy(doc);
                const std::string before = doc.GetDocumentText();
                ASSERT_TRUE(copy.AddElement(name.c_str(), "k", false, !iParent));
                ExpectTableMatchesTextHere(copy);
                EXPECT_EQ(doc.GetDocumentText(), before);
                break;
            }
            default:
                break;
            }
            ExpectTableMatchesTextHere(doc);
        }
    }
}

// A run of children added in one edit must leave the text, table and cursor that adding them one
// by one leaves, wherever the cursor stands, and later edits must work on both alike.
TEST(XmlDocumentEdit, ChildRunsMatchOneByOneAdds)
{
    using namespace std::string_view_literals;
    const std::vector<XmlChildText> fields = {{"A", "1"},
                                              {"B", ""},
                                              {"C", "x<&>\"y", "format", "a<\"&'"},
                                              {"A", "2"},
                                              {"D", "\t\r\nz", "n", ""},
                                              {"E", "", "k", "v"}};
    const std::vector<XmlChildText> unusual = {
        {"A", "cut\0here"sv}, {"N\0x"sv, "n"}, {"B", "\x01kept"}};
    const std::vector<XmlChildText> unnamed = {{"A", "1"}, {"", "2"}, {"C", "3"}};
    // Names the table records shorter than written, or not at all.
    const std::vector<XmlChildText> oddNames = {
        {"a b", "1"}, {"x=y", ""}, {"q?", "2", "k", "v"}, {" s", "3"}, {"a\\b", "4"}, {"a\tb", ""}};
    const struct {
        const char* text;
        const char* child; // child to stand on first; nullptr = none
        const std::vector<XmlChildText>* run;
        size_t count;
    } cases[] = {
        {"<p/>", nullptr, &fields, 6},
        {"<p></p>", nullptr, &fields, 6},
        {"<p>txt</p>", nullptr, &fields, 5},
        {"<p>\r\n<a/>\r\n<b>t</b>\r\n</p>", "a", &fields, 5},
        {"<p>\r\n<a/>\r\n<b>t</b>\r\n</p>", nullptr, &fields, 5},
        {"<p><a/>  <b/></p>", "a", &fields, 5},
        {"<p><a/>tail<b/></p>", "a", &fields, 5}, // text follows: no single splice
        {"<r><p><q/></p><s>1</s></r>", "q", &fields, 3}, // records after the run
        {"<p/>", nullptr, &fields, 1},
        {"<p/>", nullptr, &fields, 0},
        {"<p/>", nullptr, &unusual, 3},
        {"<p/>", nullptr, &unnamed, 3}, // stops where a name is missing
        {"<p/>", nullptr, &oddNames, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CXmlDocument run;
        ASSERT_TRUE(run.SetDocumentText(c.text));
        ASSERT_TRUE(run.FindElement(std::string_view(c.text).starts_with("<r>") ? "r/p" : "p"));
        if (c.child) {
            ASSERT_TRUE(run.FindChildElement(c.child));
        }
        CXmlDocument oneByOne(run);
        CXmlDocument shared(run); // shares the table with both until they edit
        bool bAdded = true;
        for (size_t i = 0; i < c.count && bAdded; ++i) {
            const XmlChildText& child = (*c.run)[i];
            const std::string name(child.name);
            const std::string text(child.text);
            const std::string attribute(child.attribute);
            const std::string value(child.value);
            bAdded = attribute.empty()
                         ? oneByOne.AddElement(name.c_str(), text.c_str(), false, true)
                         : oneByOne.AddChildElementWithAttribute(name.c_str(), text.c_str(),
                                                                 attribute.c_str(), value.c_str());
        }
        EXPECT_EQ(run.AddChildElements(c.run->data(), c.count), bAdded);
        EXPECT_EQ(run.GetDocumentText(), oneByOne.GetDocumentText());
        EXPECT_EQ(shared.GetDocumentText(), c.text);
        int p1, c1, k1, p2, c2, k2;
        run.GetPosition(p1, c1, k1);
        oneByOne.GetPosition(p2, c2, k2);
        EXPECT_EQ(std::vector<int>({p1, c1, k1}), std::vector<int>({p2, c2, k2}));
        ExpectTableMatchesTextHere(run);
        // Later edits around the run: before its first child, after the current one, and on an
        // attribute of the parent.
        for (CXmlDocument* doc : {&run, &oneByOne}) {
            doc->SetPosition(p1, c1, 0);
            doc->FindChildElement(); // none after an empty run
            ASSERT_TRUE(doc->AddElement("before", "b", true, true));
            doc->SetPosition(p1, c1, k1);
            ASSERT_TRUE(doc->AddElement("after", nullptr, false, true));
            ASSERT_TRUE(doc->SetAttribute(c1, "k", "v"));
        }
        EXPECT_EQ(run.GetDocumentText(), oneByOne.GetDocumentText());
        ExpectTableMatchesTextHere(run);
    }
}

TEST(XmlDocumentEdit, ChildRunsNeedACurrentElement)
{
    const XmlChildText fields[] = {{"A", "1"}, {"B", "2"}};
    CXmlDocument doc;
    EXPECT_FALSE(doc.AddChildElements(fields, 2));
    ASSERT_TRUE(doc.SetDocumentText("<p/>"));
    EXPECT_FALSE(doc.AddChildElements(fields, 2)) << "no current element yet";
    EXPECT_EQ(doc.GetDocumentText(), "<p/>");
}

// The parse finds '<' and '>' sixty-four characters at a time, with the last short block read
// character by character: tags and failures straddling, starting or ending at every offset
// around those blocks (and around the sixteen-character steps within them) read alike.
TEST(XmlDocumentParse, MarkupAcrossEveryBlockBoundaryReadsAlike)
{
    const std::string high = "\xE9\x80\xFF\x9C"; // Windows-1252 or UTF-8 bytes above 0x7F
    for (size_t n = 0; n <= 130; ++n) {
        const std::string pad(n, ' ');
        CXmlDocument doc;
        const std::string text = pad + "<r a=\"x<y\" b='>'>" + high + "<e" + high + "/>" + high +
                                 "</r>";
        ASSERT_TRUE(doc.SetDocumentText(text)) << n << ": " << doc.GetLastError();
        ASSERT_TRUE(doc.FindElement("r"));
        EXPECT_EQ(doc.GetElementMarkup(1), "<r a=\"x<y\" b='>'>" + high + "<e" + high + "/>" + high + "</r>")
            << n;
        ASSERT_TRUE(doc.FindChildElement(("e" + high).c_str())) << n;
        EXPECT_EQ(doc.GetChildMarkup(), "<e" + high + "/>") << n;

        const struct {
            std::string text;
            std::string error;
        } failures[] = {
            {pad + "<r>" + high + "<", "Abrupt end within tag"}, // '<' in the last character
            {pad + "<r>" + high, "Element tag not found"},
            {pad + "<r" + high, "End of tag not found"},
            {pad + "<r>" + high + "</r", "End tag not completed for element r"},
            {pad + "<r>" + high + "</r" + high + ">", "End tag does not correspond to r"},
            {pad + "<r>" + std::string(1, '\0') + "</r>", "Element tag not found"}, // cut at the NUL
        };
        for (const auto& f : failures) {
            CXmlDocument bad;
            EXPECT_FALSE(bad.SetDocumentText(f.text)) << n << ": " << f.text;
            EXPECT_EQ(bad.GetLastError(), f.error) << n << ": " << f.text;
        }
        CXmlDocument cut;
        ASSERT_TRUE(cut.SetDocumentText(pad + "<r/>" + std::string(1, '\0') + "<x")) << n;
        EXPECT_EQ(cut.GetDocumentText(), pad + "<r/>");
    }
}

// A parse takes records from the table a block's room at a time and gives back what it did not
// fill: elements still open while the small first block gives way to a full one, or while later
// blocks are added, get their own end tags; a table parsed again over a larger one, and edited
// after, holds only the records of the new text.
TEST(XmlDocumentParse, ElementsOpenWhileTheTableGrowsKeepTheirEndTags)
{
    CXmlDocument doc;
    for (int leaves : {1, 11, 12, 13, 14, 1019, 1020, 1021, 2043, 2044, 2045, 3000, 5}) {
        std::string leafText;
        for (int i = 0; i < leaves; ++i)
            leafText += "<E>" + std::to_string(i) + "</E>";
        const std::string c = "<C a=\"1\">" + leafText + "</C >";
        const std::string b = "<B>" + c + "<F/></B>";
        const std::string a = "<A>" + b + "</A>";
        ASSERT_TRUE(doc.SetDocumentText("<R>" + a + "<G>g</G></R>")) << leaves;
        ASSERT_TRUE(doc.FindElement("R"));
        ASSERT_TRUE(doc.FindChildElement("A"));
        EXPECT_EQ(doc.GetChildMarkup(), a) << leaves;
        doc.IntoElement();
        ASSERT_TRUE(doc.FindChildElement("B"));
        EXPECT_EQ(doc.GetChildMarkup(), b) << leaves;
        doc.IntoElement();
        ASSERT_TRUE(doc.FindChildElement("C"));
        EXPECT_EQ(doc.GetChildMarkup(), c) << leaves;
        EXPECT_EQ(doc.CountChildElements("E"), 0u);
        ASSERT_TRUE(doc.FindChildElement("F")) << leaves;
        EXPECT_FALSE(doc.FindChildElement()) << leaves;
        const std::vector<std::string> outline = Outline(doc);
        ASSERT_EQ(outline.size(), static_cast<size_t>(leaves) + 6) << leaves;
        EXPECT_EQ(outline.back(), "1 G=g") << leaves;
        EXPECT_EQ(outline[static_cast<size_t>(leaves) + 3], "4 E=" + std::to_string(leaves - 1));

        doc.SetPosition(0, 0, 0);
        ASSERT_TRUE(doc.FindElement("R"));
        ASSERT_TRUE(doc.AddElement("H", "h", false, true));
        EXPECT_EQ(Outline(doc).back(), "1 H=h") << leaves;
        ExpectTableMatchesText(doc);
    }
}
