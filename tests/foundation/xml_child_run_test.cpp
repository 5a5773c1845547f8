/*
 * Checks that a batch of child elements collected first and written in one go gives the same
 * document as writing each field separately. Two documents start from the same text and cursor;
 * one takes the batch, the other the single writers, and then text and cursor position are
 * compared. Further tests cover a batch of none or one, and colour texts set against printf
 * output.
 */
#include "foundation/xml_child_run.h"
#include "foundation/xml_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// Leaves the cursor on First, so what is added next lands after it and before the closing Rec tag.
CXmlDocument RecordWithChild()
{
    CXmlDocument doc;
    doc.SetDocumentText("<Rec>\r\n<First/>\r\n</Rec>\r\n");
    doc.FindElement("Rec");
    doc.FindChildElement("First");
    return doc;
}

} // namespace

// A run writes what the field writers write one by one, the edge values of each type included,
// and leaves the cursor where they leave it.
TEST(XmlChildRun, WritesWhatTheFieldWritersWrite)
{
    // The explicit length keeps the NUL and the "cd" after it; built from the bare literal, the
    // string would end at "ab".
    const std::string withNul("ab\0cd", 5);
    CXmlDocument run = RecordWithChild();
    CXmlDocument oneByOne = RecordWithChild();
    CXmlChildRun fields;
    fields.Int("Min", INT_MIN).Int("Max", INT_MAX).Int("Zero", 0).Int("Minus", -1);
    fields.UInt("UMax", UINT_MAX).UInt("Byte", 255).Bool("Yes", true).Bool("No", false);
    fields.Text("Nul", withNul).Text("Empty", "").Text("Escaped", "<&\">");
    fields.IntAttribute("Rect", "Left", -7);
    EXPECT_EQ(fields.Count(), 12u);
    ASSERT_TRUE(fields.WriteTo(run));

    XMLWriteInt(oneByOne, "Min", INT_MIN);
    XMLWriteInt(oneByOne, "Max", INT_MAX);
    XMLWriteInt(oneByOne, "Zero", 0);
    // Long and byte writers are used here on purpose: the run has only Int and UInt for these
    // values, and the text must still agree.
    XMLWriteLong(oneByOne, "Minus", -1);
    XMLWriteUInt(oneByOne, "UMax", UINT_MAX);
    XMLWriteByte(oneByOne, "Byte", 255);
    XMLWriteBool(oneByOne, "Yes", true);
    XMLWriteBool(oneByOne, "No", false);
    XMLWriteString(oneByOne, "Nul", withNul);
    XMLWriteString(oneByOne, "Empty", "");
    XMLWriteString(oneByOne, "Escaped", "<&\">");
    oneByOne.AddChildElementWithAttribute("Rect", nullptr, "Left", "-7");

    EXPECT_EQ(run.GetDocumentText(), oneByOne.GetDocumentText());
    // Equality alone would pass if both ways wrote the same wrong digits, so the extremes are also
    // checked against literals.
    EXPECT_NE(run.GetDocumentText().find("<Min>-2147483648</Min>"), std::string::npos);
    EXPECT_NE(run.GetDocumentText().find("<UMax>4294967295</UMax>"), std::string::npos);
    int p1, c1, k1, p2, c2, k2;
    run.GetPosition(p1, c1, k1);
    oneByOne.GetPosition(p2, c2, k2);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(k1, k2);
}

TEST(XmlChildRun, OneChildAndNoneAreWrittenToo)
{
    CXmlDocument doc = RecordWithChild();
    // An empty run succeeds and adds nothing, as the full text compared below shows.
    EXPECT_TRUE(CXmlChildRun().WriteTo(doc));
    EXPECT_TRUE(CXmlChildRun().Int("A", 5).WriteTo(doc));
    EXPECT_EQ(doc.GetDocumentText(), "<Rec>\r\n<First/>\r\n<A>5</A>\r\n</Rec>\r\n");
}

// Colour texts as printf wrote them: six hex digits of red, green, blue (the top byte ignored),
// or the whole value in decimal.
TEST(XmlChildRun, ColourTextsMatchPrintf)
{
    for (std::uint32_t color : {0u, 0xFFu, 0x123456u, 0xFF0A0B0Cu, 0xFFFFFFFFu, 0x80000000u}) {
        // Swaps the lowest and third bytes: 0x123456 becomes 0x563412, and 0xFF0A0B0C loses its
        // top byte to give 0x0C0B0A.
        const unsigned rgb = (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
        char hex[16], dec[16];
        // The precision pads with zeros to six digits, so colour 0 gives "000000".
        std::snprintf(hex, sizeof hex, "%.6x", rgb);
        std::snprintf(dec, sizeof dec, "%u", color);
        EXPECT_STREQ(XmlColorText(color, 'h').Text(), hex);
        EXPECT_STREQ(XmlColorText(color, 'h').Format(), "hex");
        EXPECT_STREQ(XmlColorText(color, 'd').Text(), dec);
        EXPECT_STREQ(XmlColorText(color, 'd').Format(), "dec");
    }
}
