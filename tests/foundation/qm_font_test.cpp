/*
 * Checks a font description in its two stored forms, XML and binary, along with its equality and
 * the conversion between point sizes and pixel heights. Most tests write a font, read the result
 * into a second one and compare the two, so they lean on operator==, which has its own test for
 * each field. The rotation angle takes part in equality but is in neither stored form, so the
 * round trips set it by hand before the final comparison.
 */
#include "foundation/qm_font.h"
#include "tests/support/hex_bytes.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kDefaultFontXml[] =
    "<Style>\r\n"
    "<FontData>\r\n"
    "<FontName>Arial</FontName>\r\n"
    "<CharacterSet>0</CharacterSet>\r\n"
    "<Height>-16</Height>\r\n"
    "<Weight>400</Weight>\r\n"
    "<Italic>0</Italic>\r\n"
    "<Underline>0</Underline>\r\n"
    "<StrikeOut>0</StrikeOut>\r\n"
    "<AntiAlias>1</AntiAlias>\r\n"
    "</FontData>\r\n"
    "</Style>\r\n";

// A document whose current element is the root, ready to read or write its children.
CXmlDocument MakeDocument(const std::string& text)
{
    CXmlDocument doc;
    // EXPECT is used here because an ASSERT can only return from a void function, and this one
    // returns the document.
    EXPECT_TRUE(doc.SetDocumentText(text));
    EXPECT_TRUE(doc.FindElement());
    return doc;
}

CQMFont SampleFont()
{
    // Each stored field differs from its default, so a field that is lost on the way shows up as
    // an inequality. The face name holds markup characters and a byte above 0x7F to test the
    // escaping.
    CQMFont font;
    font.m_nHeight = -24;
    font.m_nWeight = 700;
    font.m_bItalic = 1;
    font.m_bUnderline = 1;
    font.m_bStrikeOut = 1;
    font.m_nCharSet = 238;
    font.m_strFaceName = "DejaVu <Sans> & \xC9";
    font.m_bAntiAlias = false;
    return font;
}

TEST(QMFont, DefaultDescriptionWritesTheEightChildrenInOrder)
{
    CXmlDocument doc = MakeDocument("<Style/>\r\n");
    CQMFont font;
    ASSERT_TRUE(font.WriteXml(doc));
    EXPECT_EQ(doc.GetDocumentText(), kDefaultFontXml);
    // Writing leaves the child position on the element just written.
    EXPECT_EQ(doc.GetChildElementName(), "FontData");

    CXmlDocument reread = MakeDocument(doc.GetDocumentText());
    CQMFont read;
    // A value unlike the default proves that reading overwrote the field.
    read.m_nHeight = 5;
    ASSERT_TRUE(read.ReadXml(reread));
    EXPECT_EQ(read, font);
}

TEST(QMFont, XmlRoundTripKeepsEveryStoredFieldButNotTheAngle)
{
    CXmlDocument doc = MakeDocument("<Style/>");
    CQMFont font = SampleFont();
    font.m_nAngle = 900;
    ASSERT_TRUE(font.WriteXml(doc));

    CXmlDocument reread = MakeDocument(doc.GetDocumentText());
    CQMFont read;
    ASSERT_TRUE(read.ReadXml(reread));
    EXPECT_EQ(read.m_nAngle, 0);
    // Unequal now and equal once the angle is set: the angle is the only thing lost.
    EXPECT_NE(read, font);
    read.m_nAngle = 900;
    EXPECT_EQ(read, font);
}

TEST(QMFont, SecondDescriptionIsWrittenAfterTheFirst)
{
    CXmlDocument doc = MakeDocument("<Style/>");
    CQMFont first;
    CQMFont second = SampleFont();
    ASSERT_TRUE(first.WriteXml(doc));
    ASSERT_TRUE(second.WriteXml(doc));

    CXmlDocument reread = MakeDocument(doc.GetDocumentText());
    CQMFont a, b;
    ASSERT_TRUE(reread.FindChildElement("FontData"));
    ASSERT_TRUE(a.ReadXml(reread));
    // Reading leaves the child position where it was, so this search moves on to the second
    // element.
    ASSERT_TRUE(reread.FindChildElement("FontData"));
    ASSERT_TRUE(b.ReadXml(reread));
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
}

TEST(QMFont, ReadingTakesPresentChildrenInAnyOrderAndKeepsTheRest)
{
    struct Case {
        const char* children;
        CQMFont expected;
    };
    // Builds the expected font as the default with one change applied, which also states that
    // children absent from the XML leave their fields alone.
    auto with = [](auto change) {
        CQMFont font;
        change(font);
        return font;
    };
    // Numbers are read leniently: text without digits gives 0, and trailing letters are ignored.
    // Character set and italic keep only the low byte, so 300 becomes 300 - 256 = 44 and 257
    // becomes 1. When a child appears twice, as Underline does, the first one counts.
    const Case cases[] = {
        {"<Height>-30</Height>", with([](CQMFont& f) { f.m_nHeight = -30; })},
        {"<CharacterSet>300</CharacterSet>", with([](CQMFont& f) { f.m_nCharSet = 44; })},
        {"<Height>abc</Height>", with([](CQMFont& f) { f.m_nHeight = 0; })},
        {"<Weight> +700x</Weight>", with([](CQMFont& f) { f.m_nWeight = 700; })},
        {"<AntiAlias>0</AntiAlias><Italic>257</Italic><FontName>Tahoma</FontName>",
         with([](CQMFont& f) {
             f.m_bAntiAlias = false;
             f.m_bItalic = 1;
             f.m_strFaceName = "Tahoma";
         })},
        {"<Underline>1</Underline><StrikeOut>1</StrikeOut><Underline>0</Underline>",
         with([](CQMFont& f) {
             f.m_bUnderline = 1;
             f.m_bStrikeOut = 1;
         })},
    };
    for (const Case& c : cases) {
        CXmlDocument doc =
            MakeDocument(std::string("<Style><FontData>") + c.children + "</FontData></Style>");
        CQMFont font;
        EXPECT_TRUE(font.ReadXml(doc)) << c.children;
        EXPECT_EQ(font, c.expected) << c.children;
    }
}

TEST(QMFont, ReadingWithoutFontDataChangesNothing)
{
    // The FontData here is a grandchild of the root, and only direct children are searched.
    CXmlDocument doc = MakeDocument("<Style><Other><FontData><Height>1</Height></FontData></Other></Style>");
    CQMFont font = SampleFont();
    EXPECT_FALSE(font.ReadXml(doc));
    EXPECT_EQ(font, SampleFont());
}

TEST(QMFont, ReadingTakesTheFontDataAtTheChildPosition)
{
    CXmlDocument doc = MakeDocument("<Style><FontData><Height>-1</Height></FontData>"
                                    "<FontData><Height>-2</Height></FontData></Style>");
    CQMFont font;
    ASSERT_TRUE(font.ReadXml(doc));
    EXPECT_EQ(font.m_nHeight, -1);

    ASSERT_TRUE(doc.FindChildElement("FontData"));
    ASSERT_TRUE(font.ReadXml(doc));
    EXPECT_EQ(font.m_nHeight, -2);

    // From a child position on another element, the first "FontData" is read.
    doc.SetDocumentText("<Style><FontData><Height>-1</Height></FontData><Other/></Style>");
    doc.FindElement();
    ASSERT_TRUE(doc.FindChildElement("Other"));
    ASSERT_TRUE(font.ReadXml(doc));
    EXPECT_EQ(font.m_nHeight, -1);
}

TEST(QMFont, CollectingNamesAddsEachExactNameOnce)
{
    std::vector<std::string> names;
    for (const char* face : {"Arial", "Arial", "arial"}) {
        CXmlDocument doc = MakeDocument(std::string("<S><FontData><FontName>") + face +
                                        "</FontName></FontData></S>");
        CQMFont font;
        ASSERT_TRUE(font.ReadXml(doc, true, &names));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Arial", "arial"}));

    CXmlDocument doc = MakeDocument("<S><FontData><FontName>Tahoma</FontName></FontData></S>");
    CQMFont font;
    // Names are collected only when the flag is set and a list is given; a null list is allowed,
    // and the count stays at 2 after both calls.
    ASSERT_TRUE(font.ReadXml(doc, false, &names));
    ASSERT_TRUE(font.ReadXml(doc, true, nullptr));
    EXPECT_EQ(names.size(), 2u);
}

TEST(QMFont, BinaryFormOfTheDefaultDescription)
{
    std::string bytes;
    CArchive ar(bytes);
    CQMFont font;
    font.Serialize(ar);
    // Numbers are little-endian: -16 is F0FFFFFF and 400 (0x190) is 90010000. The face is stored
    // as a length byte, 5, and its characters without a terminator.
    EXPECT_EQ(bytes, HexToBytes("01000000 F0FFFFFF 90010000 00 00 00 00 05 417269616C 01000000"));
}

TEST(QMFont, BinaryRoundTripIgnoresTheVersionAndTheAngle)
{
    std::string bytes;
    CArchive store(bytes);
    CQMFont font = SampleFont();
    font.m_nAngle = 900;
    font.Serialize(store);
    bytes[0] = 7; // any version word reads alike

    // The braces matter: with parentheses this line would declare a function instead of an
    // archive.
    CArchive load{std::string_view(bytes)};
    CQMFont read;
    read.Serialize(load);
    ASSERT_TRUE(load.IsOk());
    EXPECT_EQ(load.GetBytesLeft(), 0u);
    EXPECT_EQ(read.m_nAngle, 0);
    read.m_nAngle = 900;
    EXPECT_EQ(read, font);
}

TEST(QMFont, BinaryFormCutShortFailsTheArchive)
{
    std::string bytes;
    CArchive store(bytes);
    CQMFont().Serialize(store);
    // The cut falls inside the last four-byte value, so everything before it still reads and only
    // the final field can fail.
    bytes.resize(bytes.size() - 2);
    CArchive load{std::string_view(bytes)};
    CQMFont read;
    read.Serialize(load);
    EXPECT_FALSE(load.IsOk());
}

TEST(QMFont, EqualityComparesEveryFieldAndTheFaceWithCase)
{
    CQMFont base;
    std::vector<CQMFont> changed(10, base);
    changed[0].m_nHeight = -17;
    changed[1].m_nWeight = 700;
    changed[2].m_bItalic = 1;
    changed[3].m_bUnderline = 1;
    changed[4].m_bStrikeOut = 1;
    changed[5].m_nCharSet = 2;
    changed[6].m_strFaceName = "arial";
    changed[7].m_bAntiAlias = false;
    changed[8].m_nAngle = 1;
    changed[9] = changed[8]; // copies carry the angle too
    // The last entry is left out because it is compared with its own original below.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_TRUE(changed[i] != base) << i;
    EXPECT_EQ(changed[9], changed[8]);
}

TEST(QMFont, PointSizesAndHeightsAt96Dpi)
{
    struct Case {
        int32_t points, height, pointsBack;
    };
    // Heights are rounded but point sizes are truncated, so a round trip can lose a point: 10 * 96
    // / 72 = 13.33 gives -13, and 13 * 72 / 96 = 9.75 gives 9. The sign is flipped in both
    // directions, also for negative sizes.
    const Case cases[] = {{10, -13, 9}, {18, -24, 18}, {12, -16, 12}, {0, 0, 0}, {-3, 4, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(PointSizeToFontHeight(c.points), c.height) << c.points;
        EXPECT_EQ(FontHeightToPointSize(c.height), c.pointsBack) << c.height;
    }
    EXPECT_EQ(PointSizeToFontHeight(1, 108), -2); // 1.5 rounds away from zero
    EXPECT_EQ(FontHeightToPointSize(-16, 120), 9);
    // A resolution of zero gives 0 rather than a division by zero.
    EXPECT_EQ(FontHeightToPointSize(-16, 0), 0);
}

} // namespace
