/*
 * Checks the helpers that write and read typed values as child elements of a document's current
 * element, and those that step to a named child or count children. Most cases start from a small
 * record whose root is already current, since the helpers work below that element. Writes are
 * compared with the exact document text, while reads go into variables preset to some other value,
 * so a result that was never stored shows up. The child position is the state that calls on one
 * document share, so several cases read out of document order or compare the position around a
 * call.
 */
#include "foundation/xml_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// A document whose current element is the root "Rec", ready for field writes or reads.
CXmlDocument RecordOf(const std::string& fields)
{
    // The fields are pasted in as raw markup, so a text holding & or < must be passed already
    // escaped.
    CXmlDocument doc;
    doc.SetDocumentText("<Rec>" + fields + "</Rec>");
    doc.FindElement("Rec");
    return doc;
}

// The added root becomes the current element at once, so the next write lands inside it with no
// search first.
CXmlDocument EmptyRecord()
{
    CXmlDocument doc;
    doc.AddElement("Rec");
    return doc;
}

} // namespace

TEST(XmlValues, NumbersRoundTripAndReadAsDesigned)
{
    CXmlDocument doc = EmptyRecord();
    ASSERT_TRUE(XMLWriteInt(doc, "I", INT_MIN));
    ASSERT_TRUE(XMLWriteLong(doc, "L", -7));
    ASSERT_TRUE(XMLWriteUInt(doc, "U", 3000000000u));
    ASSERT_TRUE(XMLWriteDWord(doc, "D", 4294967295u));
    ASSERT_TRUE(XMLWriteByte(doc, "B", 255));
    ASSERT_TRUE(XMLWriteBool(doc, "T", true));
    ASSERT_TRUE(XMLWriteBool(doc, "F", false));
    // Elements stand in the order of the writes, each line ends in CRLF, and bools are stored as 1
    // and 0.
    EXPECT_EQ(doc.GetDocumentText(), "<Rec>\r\n<I>-2147483648</I>\r\n<L>-7</L>\r\n<U>3000000000</U>\r\n"
                                     "<D>4294967295</D>\r\n<B>255</B>\r\n<T>1</T>\r\n<F>0</F>\r\n</Rec>\r\n");
    int i = 0;
    long l = 0;
    unsigned u = 0;
    std::uint32_t d = 0;
    std::uint8_t b = 0;
    // The two bools start as the opposite of what is expected, so a read that returns true without
    // storing still fails the test.
    bool t = false, f = true;
    // Reads search from the first child: order does not matter.
    EXPECT_TRUE(XMLReadBool(doc, "F", f));
    EXPECT_TRUE(XMLReadBool(doc, "T", t));
    EXPECT_TRUE(XMLReadByte(doc, "B", b));
    EXPECT_TRUE(XMLReadDWord(doc, "D", d));
    EXPECT_TRUE(XMLReadUInt(doc, "U", u));
    EXPECT_TRUE(XMLReadLong(doc, "L", l));
    EXPECT_TRUE(XMLReadInt(doc, "I", i));
    EXPECT_EQ(i, INT_MIN);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(u, 3000000000u);
    EXPECT_EQ(d, 4294967295u);
    EXPECT_EQ(b, 255);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
}

TEST(XmlValues, DecimalTexts)
{
    // Reading stops at the first character that is no digit, and a value too large for its type
    // keeps its low bits. So 300 as a byte is 300 - 256 = 44, -1 becomes 4294967295 or 255,
    // 2147483648 (2^31) turns into INT_MIN with a low byte of 0, and 4294967296 (2^32) leaves 0 in
    // all three.
    const struct {
        const char* text;
        int asInt;
        unsigned asUInt;
        unsigned asByte;
    } cases[] = {
        {"", 0, 0, 0},
        {"12abc", 12, 12, 12},
        {"  +42", 42, 42, 42},
        {"-1", -1, 4294967295u, 255},
        {"300", 300, 300, 44},
        {"4294967296", 0, 0, 0},
        {"2147483648", INT_MIN, 2147483648u, 0},
        {"abc", 0, 0, 0},
    };
    for (const auto& c : cases) {
        CXmlDocument doc = RecordOf(std::string("<N>") + c.text + "</N>");
        // No row expects 99, so a variable left alone is noticed. Empty text and "abc" must store
        // 0 and still succeed: the result tells whether the element exists, not whether it held a
        // number.
        int i = 99;
        unsigned u = 99;
        std::uint8_t b = 99;
        ASSERT_TRUE(XMLReadInt(doc, "N", i));
        ASSERT_TRUE(XMLReadUInt(doc, "N", u));
        ASSERT_TRUE(XMLReadByte(doc, "N", b));
        EXPECT_EQ(i, c.asInt) << c.text;
        EXPECT_EQ(u, c.asUInt) << c.text;
        EXPECT_EQ(b, c.asByte) << c.text;
    }
}

TEST(XmlValues, MissingNestedAndRepeatedElements)
{
    // The second A comes after N on purpose. Once N has been read, a search going on from there
    // would meet that A and give 2 instead of 1.
    CXmlDocument doc = RecordOf("<A>1</A><N><X>5</X></N><A>2</A>");
    int value = 77;
    EXPECT_FALSE(XMLReadInt(doc, "Missing", value));
    EXPECT_EQ(value, 77) << "a missing field keeps the caller's value";
    EXPECT_TRUE(XMLReadInt(doc, "N", value));
    EXPECT_EQ(value, 0) << "an element with children has no text";
    EXPECT_TRUE(XMLReadInt(doc, "A", value));
    EXPECT_TRUE(XMLReadInt(doc, "A", value));
    EXPECT_EQ(value, 1) << "every read finds the first";
    CXmlDocument none;
    EXPECT_FALSE(XMLWriteInt(none, "A", 1)) << "no current element";
    EXPECT_FALSE(XMLReadInt(none, "A", value));
}

TEST(XmlValues, StringsKeepEdgesAndEscapes)
{
    // The last two look like markup themselves and must come back literally: "&amp;" returns as
    // five characters, not as a single &.
    const char* values[] = {"", "  padded  ", "a<b&c>d \"q\" 'p'", "\xE9t\xE9 \x80", "line\r\nnext",
                            "<![CDATA[x]]>", "&amp;"};
    CXmlDocument doc = EmptyRecord();
    for (size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(XMLWriteString(doc, "S" + std::to_string(i), values[i]));
    EXPECT_NE(doc.GetDocumentText().find("<S0/>"), std::string::npos);
    // The values are read from a second document parsed from the written text, so they must
    // survive in the text itself. Setting the text replaces the record, hence the new search for
    // the root.
    CXmlDocument reread = RecordOf("");
    ASSERT_TRUE(reread.SetDocumentText(doc.GetDocumentText()));
    ASSERT_TRUE(reread.FindElement("Rec"));
    for (size_t i = 0; i < std::size(values); ++i) {
        std::string s = "unset";
        ASSERT_TRUE(XMLReadString(reread, "S" + std::to_string(i), s));
        EXPECT_EQ(s, values[i]);
    }
}

TEST(XmlValues, ColoursInBothFormats)
{
    // Red sits in the lowest byte of the number, but hex text puts red first, so the bytes swap
    // ends: 0x123456 is written as 563412 and 0x0000FF as ff0000. Decimal text is the plain
    // number, 255 for red.
    const std::uint32_t red = 0x0000FF, blue = 0xFF0000, mixed = 0x123456;
    CXmlDocument doc = EmptyRecord();
    ASSERT_TRUE(XMLWriteColor(doc, "H", red, 'h'));
    ASSERT_TRUE(XMLWriteColor(doc, "D", red, 'd'));
    ASSERT_TRUE(XMLWriteColor(doc, "M", mixed, 'h'));
    EXPECT_EQ(doc.GetDocumentText(), "<Rec>\r\n<H format=\"hex\">ff0000</H>\r\n"
                                     "<D format=\"dec\">255</D>\r\n<M format=\"hex\">563412</M>\r\n</Rec>\r\n");
    // The format name matches in any letter case, and a missing or unknown format reads as
    // decimal. Hex text may carry 0x, and both ffffffffff and -1 end as 0xFFFFFF.
    const struct {
        std::string fields;
        std::uint32_t expected;
    } reads[] = {
        {"<H format=\"hex\">ff0000</H>", red},
        {"<H>255</H>", red},
        {"<H format=\"HEX\">0000ff</H>", blue},
        {"<H format='hex'>0x563412</H>", mixed},
        {"<H format='hex'>ffffffffff</H>", 0xFFFFFF},
        {"<H format='hex'>-1</H>", 0xFFFFFF},
        {"<H format='dec'>16711680</H>", blue},
        {"<H format='other'>255</H>", red},
    };
    for (const auto& r : reads) {
        CXmlDocument in;
        ASSERT_TRUE(in.SetDocumentText("<Rec>" + r.fields + "</Rec>"));
        ASSERT_TRUE(in.FindElement("Rec"));
        std::uint32_t color = 1;
        ASSERT_TRUE(XMLReadColor(in, "H", &color)) << r.fields;
        EXPECT_EQ(color, r.expected) << r.fields;
    }
    std::uint32_t color = 7;
    CXmlDocument in = RecordOf("<D format=\"dec\">255</D><M format=\"hex\">563412</M>");
    EXPECT_TRUE(XMLReadColor(in, "M", &color));
    EXPECT_EQ(color, mixed);
    EXPECT_TRUE(XMLReadColor(in, "D", &color));
    EXPECT_EQ(color, red);
    EXPECT_FALSE(XMLReadColor(in, "X", &color));
    EXPECT_FALSE(XMLReadColor(in, "D", nullptr));
}

TEST(XmlValues, StringListsAndGoToElem)
{
    // The empty name in the middle must keep its place as an empty Plugin element, or the list
    // would come back shorter.
    std::vector<std::string> names = {"a", "", "b<"};
    CXmlDocument doc = EmptyRecord();
    ASSERT_TRUE(XMLWriteStringList(doc, &names, "ActionPlugins", "Plugin"));
    // This write shows that the list writer stepped out again: After must become a sibling of
    // ActionPlugins, not its child.
    ASSERT_TRUE(XMLWriteInt(doc, "After", 1));
    std::vector<std::string> none;
    ASSERT_TRUE(XMLWriteStringList(doc, &none, "Empty", "Plugin"));
    EXPECT_FALSE(XMLWriteStringList(doc, nullptr, "X", "Y"));
    EXPECT_EQ(doc.GetDocumentText(), "<Rec>\r\n<ActionPlugins>\r\n<Plugin>a</Plugin>\r\n<Plugin/>\r\n"
                                     "<Plugin>b&lt;</Plugin>\r\n</ActionPlugins>\r\n<After>1</After>\r\n"
                                     "<Empty/>\r\n</Rec>\r\n");
    // The old entry must be gone after the read, as the list is replaced and not appended to.
    std::vector<std::string> read = {"stale"};
    ASSERT_TRUE(XMLReadStringList(doc, &read, "ActionPlugins", "Plugin"));
    EXPECT_EQ(read, names);
    EXPECT_EQ(doc.GetChildElementName(), "ActionPlugins") << "stepped out again";
    ASSERT_TRUE(XMLReadStringList(doc, &read, "Empty", "Plugin"));
    EXPECT_TRUE(read.empty());
    // A missing list fails and still empties the caller's vector, unlike a missing number, which
    // keeps the caller's value.
    read = {"stale"};
    EXPECT_FALSE(XMLReadStringList(doc, &read, "Missing", "Plugin"));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(XMLReadStringList(doc, nullptr, "Empty", "Plugin"));

    // An element of another name between the entries is passed over and does not end the list.
    CXmlDocument mixed = RecordOf("<L><P>1</P><Other>x</Other><P>2</P></L>");
    ASSERT_TRUE(XMLReadStringList(mixed, &read, "L", "P"));
    EXPECT_EQ(read, (std::vector<std::string>{"1", "2"}));

    // XMLGoToElem stays on a matching child position and finds the first otherwise.
    CXmlDocument nav = RecordOf("<A>1</A><B>2</B><B>3</B>");
    // Two finds put the position on the second B. A third would search beyond it, so the 3 is
    // readable only if XMLGoToElem does not move.
    ASSERT_TRUE(nav.FindChildElement("B"));
    ASSERT_TRUE(nav.FindChildElement("B"));
    ASSERT_TRUE(XMLGoToElem(nav, "B"));
    EXPECT_EQ(nav.GetChildText(), "3");
    ASSERT_TRUE(XMLGoToElem(nav, "A"));
    EXPECT_EQ(nav.GetChildText(), "1");
    ASSERT_TRUE(XMLGoToElem(nav, "B"));
    EXPECT_EQ(nav.GetChildText(), "2");
    EXPECT_FALSE(XMLGoToElem(nav, "C"));
}

// The count readers size their lists by must be what their reading loop then meets, from any
// child position, without moving the position.
TEST(XmlValues, CountChildrenMatchesTheReadingLoop)
{
    struct Case {
        const char* fields;
        const char* name;   // null: any child
        int skip;           // children passed over with FindChildElement(nullptr) first
        size_t count;
    };
    // Loose text and the A nested in C do not count, so the long record has four children, two of
    // them A. Passing over one child leaves B, A and C, hence one A. Names match whole and by
    // letter case, so AB and Ab are not A, and "*" counts like null.
    const Case cases[] = {
        {"", "A", 0, 0},
        {"", nullptr, 0, 0},
        {"<A/><B/><A>x</A>text<C><A/></C>", "A", 0, 2},
        {"<A/><B/><A>x</A>text<C><A/></C>", nullptr, 0, 4},
        {"<A/><B/><A>x</A>text<C><A/></C>", "Z", 0, 0},
        {"<A/><B/><A>x</A>text<C><A/></C>", "A", 1, 1},
        {"<A/><B/><A>x</A>text<C><A/></C>", nullptr, 2, 2},
        {"<A/><B/><A>x</A>text<C><A/></C>", "A", 4, 0},
        {"<AB/><A/><A b=\"1\"/><Ab/>", "A", 0, 2},
        {"<A><X/></A><A><X/><X/></A>", "A/X", 0, 1},
        {"<A/><B/><A>x</A>text<C><A/></C>", "*", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " / " + (c.name ? c.name : "any") + " after " +
                     std::to_string(c.skip));
        CXmlDocument doc = RecordOf(c.fields);
        for (int i = 0; i < c.skip; ++i)
            ASSERT_TRUE(doc.FindChildElement(nullptr));
        // The position is compared before the loop below runs, because the loop moves it. The loop
        // then starts from the same child as the count did.
        int before[3], after[3];
        doc.GetPosition(before[0], before[1], before[2]);
        EXPECT_EQ(XMLCountChildren(doc, c.name), c.count);
        doc.GetPosition(after[0], after[1], after[2]);
        EXPECT_TRUE(std::equal(before, before + 3, after)) << "position kept";
        size_t met = 0;
        while (doc.FindChildElement(c.name))
            ++met;
        EXPECT_EQ(met, c.count);
    }
    // With no current element the loop's first search lands on the first element: its children
    // are counted, and the cursor stays where it was.
    CXmlDocument top;
    ASSERT_TRUE(top.SetDocumentText("<r><a/><b/><a/></r>"));
    EXPECT_EQ(XMLCountChildren(top, "a"), 2u);
    // Starting from -1, the sum would be -3 if GetPosition stored nothing; 0 is the position
    // before any element has been found.
    int parent = -1, current = -1, child = -1;
    top.GetPosition(parent, current, child);
    EXPECT_EQ(parent + current + child, 0);
}
