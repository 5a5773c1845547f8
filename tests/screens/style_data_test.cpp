/*
 * Checks CStyleData, the colours, fonts, images, separators and offsets of a screen, through its
 * defaults, its XML form and its binary form. Most tests build a style, send it through LoadXML,
 * SaveXML or Serialize, and compare the result with an expected style using ExpectSameStyle.
 * CustomStyle provides values that differ from the defaults, so a field lost on the way is
 * noticed. The XML calls work relative to the document's cursor, which has to stand on the parent
 * element beforehand and still stands there afterwards. The last test compares repeated reads with
 * first reads made on new threads.
 */
#include "screens/style_data.h"
#include "tests/support/hex_bytes.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "platform/sys_color.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// An empty root "Screen" as the system writes it, ready for the style to be added.
CXmlDocument NewScreen()
{
    CXmlDocument doc;
    doc.AddElement("Screen");
    return doc;
}

// A document whose root "Screen" holds the markup, the cursor on the root.
CXmlDocument ScreenOf(const std::string& markup)
{
    CXmlDocument doc;
    // An EXPECT is used because the ASSERT macros return without a value, which a function
    // returning a document does not allow.
    EXPECT_TRUE(doc.SetDocumentText("<Screen>" + markup + "</Screen>"));
    doc.FindElement("Screen");
    return doc;
}

std::string Stored(CStyleData& style)
{
    std::string bytes;
    // A CArchive built on a writable string stores, while the tests below build one on a
    // string_view to read. The same Serialize call serves both directions.
    CArchive ar(bytes);
    style.Serialize(ar);
    return bytes;
}

void ExpectSameOffsets(const CStyleControlAreaOffsets& a, const CStyleControlAreaOffsets& b)
{
    EXPECT_EQ(a.m_nTP, b.m_nTP);
    EXPECT_EQ(a.m_nLeft, b.m_nLeft);
    EXPECT_EQ(a.m_nTop, b.m_nTop);
    EXPECT_EQ(a.m_nRight, b.m_nRight);
    EXPECT_EQ(a.m_nBottom, b.m_nBottom);
}

// Compares field by field, so that a failure names the field that differs. A field added to
// CStyleData has to be added here and in CustomStyle as well, or losing it would go unnoticed by
// the tests that rely on the two.
void ExpectSameStyle(const CStyleData& a, const CStyleData& b)
{
    EXPECT_EQ(a.m_bCustomColors, b.m_bCustomColors);
    EXPECT_EQ(a.m_aColors, b.m_aColors);
    EXPECT_EQ(a.m_bCustomFonts, b.m_bCustomFonts);
    for (int i = 0; i < kStyleFontCount; ++i)
        EXPECT_TRUE(a.m_aFonts[i] == b.m_aFonts[i]) << "font " << i;
    EXPECT_EQ(a.m_strTitleBannerImage, b.m_strTitleBannerImage);
    EXPECT_EQ(a.m_strSideBannerImage, b.m_strSideBannerImage);
    EXPECT_EQ(a.m_strBodyImage, b.m_strBodyImage);
    EXPECT_EQ(a.m_bBodyImageFill, b.m_bBodyImageFill);
    EXPECT_EQ(a.m_bHeaderSeparator, b.m_bHeaderSeparator);
    EXPECT_EQ(a.m_bFooterSeparator, b.m_bFooterSeparator);
    for (int i = 0; i < 3; ++i)
        ExpectSameOffsets(a.m_aControlAreaOffsets[i], b.m_aControlAreaOffsets[i]);
    EXPECT_EQ(a.m_nHeaderTextX, b.m_nHeaderTextX);
    EXPECT_EQ(a.m_nHeaderTextY, b.m_nHeaderTextY);
}

// Every field away from its default.
CStyleData CustomStyle()
{
    CStyleData style;
    style.m_bCustomColors = true;
    // Each colour is a multiple of 0x010203, so entry 1 is 0x020406. With 15 colours the largest
    // byte is 3 * 15 = 45, so no byte carries into the next, and three different bytes per colour
    // reveal a swapped byte order.
    for (int i = 0; i < kStyleColorCount; ++i)
        style.m_aColors[i] = 0x010203u * static_cast<uint32_t>(i + 1);
    style.m_bCustomFonts = true;
    for (int i = 0; i < kStyleFontCount; ++i) {
        CQMFont& font = style.m_aFonts[i];
        // Heights run from -20 to -24 and weights from 100 to 500, so a font that ends up in the
        // wrong slot is noticed.
        font.m_nHeight = -20 - i;
        font.m_nWeight = 100 * (i + 1);
        font.m_bItalic = 1;
        font.m_nCharSet = static_cast<uint8_t>(i);
        font.m_strFaceName = "Face " + std::to_string(i);
        font.m_bAntiAlias = false;
    }
    style.m_strTitleBannerImage = "top & \"banner\".png";
    style.m_strSideBannerImage = "#RVDIR#\\side.jpg";
    style.m_strBodyImage = "body<1>.bmp";
    style.m_bBodyImageFill = true;
    style.m_bHeaderSeparator = false;
    style.m_bFooterSeparator = false;
    for (int32_t tp = 0; tp < 3; ++tp) {
        // The record's number is left alone, because the constructor has already given record tp
        // the number tp.
        CStyleControlAreaOffsets& offsets = style.m_aControlAreaOffsets[tp];
        offsets.m_nLeft = tp * 10 + 1;
        offsets.m_nTop = tp * 10 + 2;
        offsets.m_nRight = tp * 10 + 3;
        // The bottom offsets are -4, -14 and -24, to show that the sign survives both stored
        // forms.
        offsets.m_nBottom = -(tp * 10 + 4);
    }
    style.m_nHeaderTextX = -5;
    style.m_nHeaderTextY = 77;
    return style;
}

// Only height and weight vary; the other fields carry the values of a default font. Reading this
// element into a new style therefore changes at most those two.
std::string FontXml(int height, int weight)
{
    return "<FontData>\r\n<FontName>Arial</FontName>\r\n<CharacterSet>0</CharacterSet>\r\n"
           "<Height>" + std::to_string(height) + "</Height>\r\n<Weight>" + std::to_string(weight) +
           "</Weight>\r\n<Italic>0</Italic>\r\n<Underline>0</Underline>\r\n"
           "<StrikeOut>0</StrikeOut>\r\n<AntiAlias>1</AntiAlias>\r\n</FontData>\r\n";
}

// The four offsets equal the defaults of 15. Tests can place this record between other elements
// without changing the style they expect.
std::string OffsetsXml(int tp)
{
    return "<CAOff>\r\n<TP>" + std::to_string(tp) +
           "</TP>\r\n<L>15</L>\r\n<T>15</T>\r\n<R>15</R>\r\n<B>15</B>\r\n</CAOff>\r\n";
}

} // namespace

TEST(StyleData, DefaultsAfterConstruction)
{
    CStyleData style;
    EXPECT_FALSE(style.m_bCustomColors);
    // Entries stand in the order of the colour index. The first is a fixed white and the others
    // follow GetSysColor, whereas the expected XML further down spells the colours out as literal
    // digits.
    const uint32_t colors[kStyleColorCount] = {
        0xFFFFFF,
        GetSysColor(COLOR_BTNFACE),
        GetSysColor(COLOR_BTNFACE),
        GetSysColor(COLOR_BTNTEXT),
        GetSysColor(COLOR_WINDOWTEXT),
        GetSysColor(COLOR_WINDOW),
        GetSysColor(COLOR_BTNFACE),
        GetSysColor(COLOR_BTNFACE),
        GetSysColor(COLOR_BTNHIGHLIGHT),
        GetSysColor(COLOR_BTNSHADOW),
        GetSysColor(COLOR_BTNTEXT),
        GetSysColor(COLOR_WINDOWTEXT),
        GetSysColor(COLOR_GRAYTEXT),
        GetSysColor(COLOR_HIGHLIGHT),
        GetSysColor(COLOR_3DDKSHADOW),
    };
    for (int i = 0; i < kStyleColorCount; ++i)
        EXPECT_EQ(style.m_aColors[i], colors[i]) << CStyleData::GetColorName(i);
    EXPECT_FALSE(style.m_bCustomFonts);
    // The XML test below shows what these heights come to: 10 points gives -13 and 18 points gives
    // -24. Only the third font is larger, and the last two have the normal weight of 400.
    const int32_t heights[kStyleFontCount] = {PointSizeToFontHeight(10), PointSizeToFontHeight(10),
                                              PointSizeToFontHeight(18), PointSizeToFontHeight(10),
                                              PointSizeToFontHeight(10)};
    const int32_t weights[kStyleFontCount] = {700, 700, 700, 400, 400};
    for (int i = 0; i < kStyleFontCount; ++i) {
        EXPECT_EQ(style.m_aFonts[i].m_nHeight, heights[i]) << i;
        EXPECT_EQ(style.m_aFonts[i].m_nWeight, weights[i]) << i;
        EXPECT_EQ(style.m_aFonts[i].m_strFaceName, "Arial");
    }
    EXPECT_EQ(style.m_strTitleBannerImage, "");
    EXPECT_EQ(style.m_strSideBannerImage, "");
    EXPECT_EQ(style.m_strBodyImage, "");
    EXPECT_FALSE(style.m_bBodyImageFill);
    EXPECT_TRUE(style.m_bHeaderSeparator);
    EXPECT_TRUE(style.m_bFooterSeparator);
    for (int32_t tp = 0; tp < 3; ++tp) {
        CStyleControlAreaOffsets expected;
        expected.m_nTP = tp;
        expected.m_nLeft = expected.m_nTop = expected.m_nRight = expected.m_nBottom = 15;
        ExpectSameOffsets(style.m_aControlAreaOffsets[tp], expected);
    }
    EXPECT_EQ(style.m_nHeaderTextX, 10);
    EXPECT_EQ(style.m_nHeaderTextY, 10);
}

TEST(StyleData, SetDefaultsResetsEverythingButTheFontsOtherFields)
{
    CStyleData style = CustomStyle();
    // Heights and weights go back to their defaults, but the remaining font fields do not, so the
    // result is not equal to a newly built style.
    style.SetDefaults();
    CStyleData expected;
    for (int i = 0; i < kStyleFontCount; ++i) {
        // Face, style flags, character set and anti-alias are left as they were.
        CQMFont& font = expected.m_aFonts[i];
        font.m_bItalic = 1;
        font.m_nCharSet = static_cast<uint8_t>(i);
        font.m_strFaceName = "Face " + std::to_string(i);
        font.m_bAntiAlias = false;
    }
    ExpectSameStyle(style, expected);
}

TEST(StyleData, ColorNamesClampTheIndex)
{
    // An index below 0 gives the first name and one above 14 the last. The two INT limits show
    // that the clamping also holds at the ends of the integer range.
    const std::pair<int, const char*> cases[] = {
        {-1, "TBBG"},    {0, "TBBG"},    {1, "BDYBG"},    {2, "FTBG"},      {3, "TBTXT"},
        {4, "BDYTXT"},   {5, "CBG"},     {6, "C3DFACE"},  {7, "C3DHLT"},    {8, "C3DLIT"},
        {9, "C3DSH"},    {10, "CBTNTXT"}, {11, "CTEXT"},  {12, "CDISTXT"},  {13, "CPRGRS"},
        {14, "C3DSHDK"}, {15, "C3DSHDK"}, {20, "C3DSHDK"}, {INT_MIN, "TBBG"}, {INT_MAX, "C3DSHDK"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_STREQ(CStyleData::GetColorName(index), name) << index;
}

TEST(StyleData, WritesEveryFieldInItsPlace)
{
    CXmlDocument doc = NewScreen();
    CStyleData style;
    ASSERT_TRUE(style.SaveXML(doc));
    // After saving, the cursor is still on "Screen" and its child position is on the new element.
    // A caller can go on adding siblings without finding its place again.
    EXPECT_EQ(doc.GetChildElementName(), "StyleData");
    EXPECT_EQ(doc.GetNodeName(), "Screen");
    // The whole text is compared, so element order, the format attribute and the \r\n line ends
    // all count. Empty image names become empty elements rather than being left out, and the five
    // fonts and three offset records are written even when they hold defaults.
    const std::string expected =
        "<Screen>\r\n<StyleData>\r\n<CstClrs>0</CstClrs>\r\n"
        "<TBBG format=\"hex\">ffffff</TBBG>\r\n<BDYBG format=\"hex\">f0f0f0</BDYBG>\r\n"
        "<FTBG format=\"hex\">f0f0f0</FTBG>\r\n<TBTXT format=\"hex\">000000</TBTXT>\r\n"
        "<BDYTXT format=\"hex\">000000</BDYTXT>\r\n<CBG format=\"hex\">ffffff</CBG>\r\n"
        "<C3DFACE format=\"hex\">f0f0f0</C3DFACE>\r\n<C3DHLT format=\"hex\">f0f0f0</C3DHLT>\r\n"
        "<C3DLIT format=\"hex\">ffffff</C3DLIT>\r\n<C3DSH format=\"hex\">a0a0a0</C3DSH>\r\n"
        "<CBTNTXT format=\"hex\">000000</CBTNTXT>\r\n<CTEXT format=\"hex\">000000</CTEXT>\r\n"
        "<CDISTXT format=\"hex\">6d6d6d</CDISTXT>\r\n<CPRGRS format=\"hex\">0078d7</CPRGRS>\r\n"
        "<C3DSHDK format=\"hex\">696969</C3DSHDK>\r\n"
        "<TBIMG/>\r\n<SBIMG/>\r\n<BDIMG/>\r\n"
        "<BDFILL>0</BDFILL>\r\n<HDSEP>1</HDSEP>\r\n<FTSEP>1</FTSEP>\r\n<CstFnts>0</CstFnts>\r\n"
        "<Fonts>\r\n" +
        FontXml(-13, 700) + FontXml(-13, 700) + FontXml(-24, 700) + FontXml(-13, 400) +
        FontXml(-13, 400) + "</Fonts>\r\n" + OffsetsXml(0) + OffsetsXml(1) + OffsetsXml(2) +
        "<TBTXTX>10</TBTXTX>\r\n<TBTXTY>10</TBTXTY>\r\n</StyleData>\r\n</Screen>\r\n";
    EXPECT_EQ(doc.GetDocumentText(), expected);
}

TEST(StyleData, SaveWithoutAnElementFails)
{
    // The new document has no element that could take the style as a child.
    CXmlDocument doc;
    CStyleData style;
    EXPECT_FALSE(style.SaveXML(doc));
}

TEST(StyleData, XmlRoundTripIsExactOnTheSecondSave)
{
    CStyleData style = CustomStyle();
    CXmlDocument first = NewScreen();
    style.SaveXML(first);

    CXmlDocument loaded = ScreenOf("");
    ASSERT_TRUE(loaded.SetDocumentText(first.GetDocumentText()));
    // Replacing the document's text calls for placing the cursor again, since LoadXML looks for
    // the style among the children of the current element.
    loaded.FindElement("Screen");
    // The copy starts from the defaults, so a field that LoadXML passed over would show as a
    // difference from the custom style.
    CStyleData copy;
    ASSERT_TRUE(copy.LoadXML(loaded));
    ExpectSameStyle(copy, style);
    EXPECT_EQ(loaded.GetNodeName(), "Screen");

    CXmlDocument second = NewScreen();
    copy.SaveXML(second);
    EXPECT_EQ(second.GetDocumentText(), first.GetDocumentText());
}

TEST(StyleData, ReadsFieldsInAnyOrder)
{
    CStyleData style = CustomStyle();
    CXmlDocument doc = NewScreen();
    style.SaveXML(doc);
    // Rebuild "StyleData" with its children in reverse order.
    CXmlDocument reversed;
    doc.FindChildElement("StyleData");
    doc.IntoElement();
    std::vector<std::string> children;
    // Without a name, FindChildElement steps to the next child whatever it is called, so the loop
    // collects the markup of every direct child of "StyleData".
    while (doc.FindChildElement())
        children.push_back(doc.GetChildMarkup());
    std::string text = "<Screen><StyleData>";
    // Only direct children change places. The fonts keep their order because they sit together
    // inside "Fonts", and the offset records may be reversed because each carries its number in
    // TP.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        text += *it;
    text += "</StyleData></Screen>";
    ASSERT_TRUE(reversed.SetDocumentText(text));
    reversed.FindElement("Screen");

    CStyleData copy;
    ASSERT_TRUE(copy.LoadXML(reversed));
    ExpectSameStyle(copy, style);
}

TEST(StyleData, AbsentFieldsKeepTheirValues)
{
    CXmlDocument doc = ScreenOf("<StyleData><CstClrs>1</CstClrs></StyleData>");
    CStyleData style;
    ASSERT_TRUE(style.LoadXML(doc));
    CStyleData expected;
    expected.m_bCustomColors = true;
    ExpectSameStyle(style, expected);

    // An empty element leaves a custom style as it was: loading lays the fields it finds over the
    // present values and does not go back to the defaults first.
    CStyleData custom = CustomStyle();
    CXmlDocument empty = ScreenOf("<StyleData/>");
    ASSERT_TRUE(custom.LoadXML(empty));
    ExpectSameStyle(custom, CustomStyle());
}

// A field read from a "StyleData" that holds its element twice takes the first, wherever the
// two stand among the other children.
TEST(StyleData, RepeatedFieldsTakeTheFirstElement)
{
    struct Case {
        const char* what;
        std::string children;
        std::function<void(CStyleData&)> expect;
    };
    // Each lambda changes a default style into what the first elements alone should give. In the
    // flag case 0 comes before 1, so the flag stays off. In the fonts case the second "Fonts"
    // holds two fonts, and neither may reach the style, so the height of font 0 is -11 and font 1
    // keeps its default. In the last case the empty "HDSEP" counts as the first one and reads as
    // false, although a 1 follows.
    const Case cases[] = {
        {"flag", "<CstClrs>0</CstClrs><TBBG>1</TBBG><CstClrs>1</CstClrs>",
         [](CStyleData& s) { s.m_bCustomColors = false; s.m_aColors[kStyleTitleBannerBg] = 1; }},
        {"colour", "<FTBG>7</FTBG>" + OffsetsXml(1) + "<FTBG format=\"hex\">ffffff</FTBG>",
         [](CStyleData& s) { s.m_aColors[kStyleFooterBg] = 7; }},
        {"image", "<TBIMG>a.png</TBIMG><SBIMG>b.png</SBIMG><TBIMG>c.png</TBIMG>",
         [](CStyleData& s) { s.m_strTitleBannerImage = "a.png"; s.m_strSideBannerImage = "b.png"; }},
        {"number after the offsets", OffsetsXml(0) + "<TBTXTY>4</TBTXTY><TBTXTX>3</TBTXTX>" +
                                         "<TBTXTY>5</TBTXTY>",
         [](CStyleData& s) { s.m_nHeaderTextX = 3; s.m_nHeaderTextY = 4; }},
        {"fonts", "<Fonts>" + FontXml(-11, 400) + "</Fonts><CstFnts>1</CstFnts><Fonts>" +
                      FontXml(-22, 700) + FontXml(-33, 700) + "</Fonts>",
         [](CStyleData& s) {
             s.m_bCustomFonts = true;
             s.m_aFonts[0].m_strFaceName = "Arial";
             s.m_aFonts[0].m_nHeight = -11;
             s.m_aFonts[0].m_nWeight = 400;
             s.m_aFonts[0].m_bAntiAlias = true;
         }},
        {"unknown and empty elements", "<Other>1</Other><HDSEP></HDSEP><HDSEP>1</HDSEP>",
         [](CStyleData& s) { s.m_bHeaderSeparator = false; }},
    };
    for (const Case& c : cases) {
        CXmlDocument doc = ScreenOf("<StyleData>" + c.children + "</StyleData>");
        CStyleData style;
        ASSERT_TRUE(style.LoadXML(doc)) << c.what;
        CStyleData expected;
        // The expected style is built anew for each case, so no change carries over into the next
        // one.
        c.expect(expected);
        SCOPED_TRACE(c.what);
        ExpectSameStyle(style, expected);
    }
}

TEST(StyleData, FindsItsElement)
{
    // No "StyleData": false, nothing changed.
    CXmlDocument none = ScreenOf("<Other><StyleData><CstClrs>1</CstClrs></StyleData></Other>");
    CStyleData style;
    // Only direct children are searched; the "StyleData" inside "Other" does not count.
    EXPECT_FALSE(style.LoadXML(none));
    EXPECT_FALSE(style.m_bCustomColors);

    // The child position on the second "StyleData": that one is read.
    CXmlDocument two = ScreenOf("<StyleData><TBTXTX>1</TBTXTX></StyleData>"
                                "<StyleData><TBTXTX>2</TBTXTX></StyleData>");
    two.FindChildElement("StyleData");
    // The second call moves on from the first match, which leaves the child position on the second
    // element.
    two.FindChildElement("StyleData");
    ASSERT_TRUE(style.LoadXML(two));
    EXPECT_EQ(style.m_nHeaderTextX, 2);

    // The child position elsewhere: the first "StyleData" is read.
    CXmlDocument other = ScreenOf("<Name/><StyleData><TBTXTX>1</TBTXTX></StyleData>"
                                  "<StyleData><TBTXTX>2</TBTXTX></StyleData>");
    other.FindChildElement("Name");
    // The style still holds 2 from the read above, so the 1 expected next can only come from the
    // first element of this document.
    ASSERT_TRUE(style.LoadXML(other));
    EXPECT_EQ(style.m_nHeaderTextX, 1);
}

TEST(StyleData, ReadsColoursInBothFormats)
{
    CXmlDocument doc = ScreenOf("<StyleData><TBBG format=\"hex\">123456</TBBG>"
                                "<BDYBG format=\"dec\">1193046</BDYBG>"
                                "<FTBG>255</FTBG><TBTXT format=\"HEX\">ff0000</TBTXT></StyleData>");
    CStyleData style;
    ASSERT_TRUE(style.LoadXML(doc));
    // Hex text puts red first, while the stored number has red in its lowest byte, so the text
    // 123456 becomes 0x563412. Decimal text is the stored number itself: 1193046 is 0x123456.
    // Without a format attribute the text is read as decimal, and the attribute's value matches in
    // capitals too.
    EXPECT_EQ(style.m_aColors[kStyleTitleBannerBg], 0x563412u);
    EXPECT_EQ(style.m_aColors[kStyleBodyBg], 0x123456u);
    EXPECT_EQ(style.m_aColors[kStyleFooterBg], 0x0000FFu);
    EXPECT_EQ(style.m_aColors[kStyleTitleBannerText], 0x0000FFu);
    EXPECT_EQ(style.m_aColors[kStyleBodyText], CStyleData().m_aColors[kStyleBodyText]);
}

TEST(StyleData, ReadsFontsInOrderAndKeepsTheRest)
{
    // Fonts are numbered by their place among the direct "FontData" children of "Fonts". The one
    // inside "Other" does not use up a number, so -2 goes to font 1, and the one outside "Fonts"
    // is ignored. Fields that an element lacks keep their values, as the face name of font 0
    // shows.
    CXmlDocument doc = ScreenOf("<StyleData><Fonts>"
                                "<FontData><Height>-1</Height></FontData>"
                                "<Other><FontData><Height>-99</Height></FontData></Other>"
                                "<FontData><Height>-2</Height><FontName>Tahoma</FontName></FontData>"
                                "</Fonts><FontData><Height>-3</Height></FontData></StyleData>");
    CStyleData style;
    ASSERT_TRUE(style.LoadXML(doc));
    CStyleData expected;
    expected.m_aFonts[0].m_nHeight = -1;
    expected.m_aFonts[1].m_nHeight = -2;
    expected.m_aFonts[1].m_strFaceName = "Tahoma";
    ExpectSameStyle(style, expected);
}

TEST(StyleData, ControlAreaOffsetsGoByTheirNumber)
{
    struct Case {
        const char* markup;
        int32_t left[3]; // expected left offset of the records TP 0, 1, 2
    };
    // In the first case TP 2 gets the left offset 1 and TP 0 gets 2, while record 1 keeps its
    // default of 15, which gives {2, 15, 1}. The place of a record in the markup decides only
    // which of two equal numbers is applied last.
    const Case cases[] = {
        {"<CAOff><TP>2</TP><L>1</L></CAOff><CAOff><TP>0</TP><L>2</L></CAOff>", {2, 15, 1}},
        // The later of two records with the same TP wins.
        {"<CAOff><TP>1</TP><L>1</L></CAOff><CAOff><TP>1</TP><L>2</L></CAOff>", {15, 2, 15}},
        // TP outside 0 to 2 changes nothing.
        {"<CAOff><TP>3</TP><L>1</L></CAOff><CAOff><TP>-1</TP><L>1</L></CAOff>", {15, 15, 15}},
        // A record without TP reads as TP 0, with the values it does not hold as 0.
        {"<CAOff><L>7</L></CAOff>", {7, 15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        CXmlDocument doc = ScreenOf(std::string("<StyleData>") + c.markup + "</StyleData>");
        CStyleData style;
        ASSERT_TRUE(style.LoadXML(doc));
        for (int32_t tp = 0; tp < 3; ++tp) {
            EXPECT_EQ(style.m_aControlAreaOffsets[tp].m_nTP, tp);
            EXPECT_EQ(style.m_aControlAreaOffsets[tp].m_nLeft, c.left[tp]) << tp;
        }
    }
    CXmlDocument doc = ScreenOf("<StyleData><CAOff><L>7</L></CAOff></StyleData>");
    CStyleData style;
    style.LoadXML(doc);
    // An offset record replaces the stored one as a whole: the missing top becomes 0 and does not
    // stay at 15. Fields directly below "StyleData" behave differently and keep their old values
    // when absent.
    EXPECT_EQ(style.m_aControlAreaOffsets[0].m_nTop, 0);
}

TEST(StyleControlAreaOffsets, LoadsItsElement)
{
    CXmlDocument doc = ScreenOf("<X/><CAOff><B>4</B><R>3</R><T>2</T><L>1</L><TP>9</TP></CAOff>");
    doc.FindChildElement("X");
    CStyleControlAreaOffsets offsets;
    ASSERT_TRUE(offsets.LoadXML(doc));
    // The record itself takes any number. The limit of 0 to 2 applies only when a style sorts its
    // records into the array.
    EXPECT_EQ(offsets.m_nTP, 9);
    EXPECT_EQ(offsets.m_nLeft, 1);
    EXPECT_EQ(offsets.m_nTop, 2);
    EXPECT_EQ(offsets.m_nRight, 3);
    EXPECT_EQ(offsets.m_nBottom, 4);
    // The child position stood on "X" before the call and is on the element that was read
    // afterwards.
    EXPECT_EQ(doc.GetChildElementName(), "CAOff");

    CXmlDocument none = ScreenOf("<X/>");
    EXPECT_FALSE(offsets.LoadXML(none));
}

TEST(StyleData, BinaryFormIsByteExact)
{
    CStyleData style = CustomStyle();
    std::string fonts;
    for (int i = 0; i < kStyleFontCount; ++i) {
        // version, height -20 - i, weight 100 (i + 1), italic, underline, strike-out, charset i,
        // "Face i", anti-alias off
        char hex[80];
        // The height's low byte is 0xEC - i, since -20 is ffffffec as a 32-bit number; the ffffff
        // after it completes the negative value. The weight is split into its two low bytes,
        // lowest first: font 2 has 300, or 0x12C, and prints as 2c01 followed by two zero bytes.
        std::snprintf(hex, sizeof hex, "01000000 %02x ffffff %02x%02x0000 01 00 00 %02x",
                      0xEC - i, (100 * (i + 1)) & 0xFF, (100 * (i + 1)) >> 8, i);
        // The digit at the end of "Face i" has the character code 0x30 + i. Printing 30 + i in
        // decimal gives the same two digits, which holds as long as i is below 10.
        fonts += std::string(hex) + " 06 46616365 20 " + std::to_string(30 + i) + " 00000000 ";
    }
    const std::string golden = HexToBytes(
        "01000000"                        // version
        " 01000000"                       // custom colours
        " 030201 00 060402 00 090603 00 0c0804 00 0f0a05 00 120c06 00 150e07 00 181008 00"
        " 1b1209 00 1e140a 00 21160b 00 24180c 00 271a0d 00 2a1c0e 00 2d1e0f 00" // colours
        " 01000000 " +                    // custom fonts
        fonts +
        "12 746f702026202262616e6e6572222e706e67"   // top & "banner".png
        " 10 23525644495223 5c736964652e6a7067"     // #RVDIR#\side.jpg
        " 0b 626f64793c313e2e626d70"                // body<1>.bmp
        " 01000000 00000000 00000000"                // fill, header and footer separators
        " 01000000 00000000 01000000 02000000 03000000 fcffffff"
        " 01000000 01000000 0b000000 0c000000 0d000000 f2ffffff"
        " 01000000 02000000 15000000 16000000 17000000 e8ffffff" // offsets
        " fbffffff 4d000000");            // header text x, y
    // Writing and reading are each checked against the same fixed bytes. A round trip alone would
    // not notice a mistake made alike in both directions.
    EXPECT_EQ(Stored(style), golden);

    CStyleData copy;
    // The braces are needed: with parentheses this line would declare a function. The archive
    // reads through a view, so the string has to outlive it.
    CArchive in{std::string_view(golden)};
    copy.Serialize(in);
    ASSERT_TRUE(in.IsOk()) << in.GetError();
    // Bytes left over would mean that reading took fewer fields than writing put there.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    ExpectSameStyle(copy, style);
}

TEST(StyleData, BinaryReadIgnoresVersionsAndReportsShortData)
{
    CStyleData style = CustomStyle();
    std::string bytes = Stored(style);
    // The style's own version and the first offset record's.
    bytes[0] = 7;
    // Counted from the end: the two header text numbers take 8 bytes, and before them stand three
    // offset records of six four-byte numbers, 24 bytes each. A field added behind the offsets or
    // inside a record changes this sum.
    size_t offsetsAt = bytes.size() - 8 - 3 * 24;
    bytes[offsetsAt] = 9;
    CStyleData copy;
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    ASSERT_TRUE(in.IsOk());
    ExpectSameStyle(copy, style);

    // One missing byte cuts the last number short. Serialize returns nothing, so the failure is
    // visible only through the archive's IsOk.
    std::string cut = bytes.substr(0, bytes.size() - 1);
    CArchive shortIn{std::string_view(cut)};
    CStyleData other;
    other.Serialize(shortIn);
    EXPECT_FALSE(shortIn.IsOk());
}

TEST(StyleData, TravelsAsATaggedObject)
{
    CStyleData style = CustomStyle();
    std::string bytes;
    {
        // The inner block ends the storing archive before the bytes are read, so nothing can still
        // write to the string while the reader looks at it.
        CArchive out(bytes);
        out.WriteObject(&style);
    }
    CArchive in{std::string_view(bytes)};
    // The object is created from the class name in the data, and the caller owns it. Asserting on
    // the pointer first avoids comparing through null.
    std::unique_ptr<CStyleData> copy = in.ReadObjectAs<CStyleData>();
    ASSERT_TRUE(copy);
    ExpectSameStyle(*copy, style);
}

namespace {

// The style read from the markup into prior, with what the cursor finds after it.
struct StyleRead {
    CStyleData style;
    std::string childAfter;
    std::string nextSibling;
};

StyleRead ReadStyle(const std::string& markup, const CStyleData& prior)
{
    // The read starts from a copy of prior, so fields that the markup lacks come from there and
    // prior itself stays unchanged.
    StyleRead read{prior, {}, {}};
    CXmlDocument doc = ScreenOf(markup);
    EXPECT_TRUE(read.style.LoadXML(doc));
    // The name has to be taken before the next FindChildElement, which moves the child position
    // on. If no element follows, nextSibling stays empty.
    read.childAfter = doc.GetChildElementName();
    if (doc.FindChildElement())
        read.nextSibling = doc.GetChildElementName();
    return read;
}

// The same on a thread that has read no style before: nothing read earlier can stand in for the
// walk there.
StyleRead ReadStyleOnFreshThread(const std::string& markup, const CStyleData& prior)
{
    StyleRead read;
    // Joining at once keeps the captured references valid and makes the result complete before it
    // is returned.
    std::thread([&] { read = ReadStyle(markup, prior); }).join();
    return read;
}

} // namespace

// Reading the same style markup again may take the earlier result; in every order of reads it
// must give what a first read gives, style and cursor alike.
TEST(StyleData, RepeatedReadsMatchAFirstRead)
{
    // The markups are close variants: a colour one lower, or the same two fields in the other
    // order. A repeated read may only reuse an earlier result where style and cursor come out as
    // in a first read.
    const std::string plain = "<StyleData><CstClrs>1</CstClrs><TBBG>255</TBBG></StyleData>";
    const std::string otherColour = "<StyleData><CstClrs>1</CstClrs><TBBG>254</TBBG></StyleData>";
    const std::string reordered = "<StyleData><TBBG>255</TBBG><CstClrs>1</CstClrs></StyleData>";
    const std::string withFont =
        "<StyleData><CstFnts>1</CstFnts><Fonts>" + FontXml(-30, 700) + "</Fonts></StyleData>";
    const std::string withOffsets = "<StyleData>" + OffsetsXml(1) + "</StyleData>";
    const CStyleData defaults;
    CStyleData bannered;
    // This style and the two after it differ from the defaults in a field that the markup paired
    // with them does not set. If an earlier result were taken over whole, that field would wrongly
    // fall back to its default.
    bannered.m_strTitleBannerImage = "a.png";
    CStyleData boldHeader;
    boldHeader.m_aFonts[kStyleHeaderFont].m_nWeight = 900;
    CStyleData shifted;
    shifted.m_aControlAreaOffsets[2].m_nLeft = 99;
    const CStyleData custom = CustomStyle();

    struct Step {
        const char* what;
        std::string markup;
        // Held by reference, so the styles declared above have to live as long as the steps.
        const CStyleData& prior;
    };
    // The order of the steps is part of the test, since each read on this thread follows all the
    // earlier ones. Several steps return to a markup after its prior style or its neighbours have
    // changed, and the sibling steps check that the cursor is placed for the current document and
    // not as in an earlier one.
    const Step steps[] = {
        {"first read", plain, defaults},
        {"same markup, same style", plain, defaults},
        {"same markup, a field it lacks differs", plain, bannered},
        {"back to the first style", plain, defaults},
        {"one colour differs", otherColour, defaults},
        {"same fields in another order", reordered, defaults},
        {"fonts, a font field it lacks differs", withFont, boldHeader},
        {"fonts again from defaults", withFont, defaults},
        {"offsets into another record's change", withOffsets, shifted},
        {"offsets again from defaults", withOffsets, defaults},
        {"followed by a sibling", plain + "<Next/>", defaults},
        {"after a sibling", "<Before/>" + plain + "<Next/>", defaults},
        {"same markup, same style again", plain, defaults},
        {"an empty element into a custom style", "<StyleData/>", custom},
        {"the same again", "<StyleData/>", custom},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The reference result comes from a new thread for every step, while the read after it
        // stays on the test's own thread, where earlier reads may have left something to reuse.
        const StyleRead first = ReadStyleOnFreshThread(step.markup, step.prior);
        const StyleRead read = ReadStyle(step.markup, step.prior);
        ExpectSameStyle(read.style, first.style);
        // The comparison above names the differing field; this one also puts the style's own
        // operator to the test.
        EXPECT_TRUE(read.style == first.style);
        EXPECT_EQ(read.childAfter, "StyleData");
        EXPECT_EQ(read.childAfter, first.childAfter);
        EXPECT_EQ(read.nextSibling, first.nextSibling);
    }
}
