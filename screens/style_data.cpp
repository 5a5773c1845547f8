#include "screens/style_data.h"

#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "platform/sys_color.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>
#include <string_view>

RV_IMPLEMENT_SERIAL(CStyleControlAreaOffsets)
RV_IMPLEMENT_SERIAL(CStyleData)

namespace {

constexpr uint32_t kRecordVersion = 1;
constexpr int32_t kDefaultControlAreaOffset = 15;

constexpr const char* kColorNames[kStyleColorCount] = {
    "TBBG", "BDYBG", "FTBG", "TBTXT", "BDYTXT", "CBG", "C3DFACE", "C3DHLT",
    "C3DLIT", "C3DSH", "CBTNTXT", "CTEXT", "CDISTXT", "CPRGRS", "C3DSHDK",
};

// The system colour each colour index starts from; the title banner starts white instead.
constexpr int kDefaultSysColors[kStyleColorCount] = {
    -1,
    COLOR_BTNFACE,
    COLOR_BTNFACE,
    COLOR_BTNTEXT,
    COLOR_WINDOWTEXT,
    COLOR_WINDOW,
    COLOR_BTNFACE,
    COLOR_BTNFACE,
    COLOR_BTNHIGHLIGHT,
    COLOR_BTNSHADOW,
    COLOR_BTNTEXT,
    COLOR_WINDOWTEXT,
    COLOR_GRAYTEXT,
    COLOR_HIGHLIGHT,
    COLOR_3DDKSHADOW,
};
constexpr uint32_t kWhite = 0xFFFFFF;

struct FontDefault {
    int32_t nPoints;
    int32_t nWeight;
};
constexpr FontDefault kDefaultFonts[kStyleFontCount] = {
    {10, 700}, {10, 700}, {18, 700}, {10, 400}, {10, 400},
};

void SerializeBool(CArchive& ar, bool& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void SerializeInt(CArchive& ar, int32_t& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void SerializeVersion(CArchive& ar)
{
    uint32_t version = kRecordVersion;
    if (ar.IsStoring())
        ar << version;
    else
        ar >> version; // any version reads the same
}

} // namespace

// ---- CStyleControlAreaOffsets ----

void CStyleControlAreaOffsets::Serialize(CArchive& ar)
{
    SerializeVersion(ar);
    for (int32_t* value : {&m_nTP, &m_nLeft, &m_nTop, &m_nRight, &m_nBottom})
        SerializeInt(ar, *value);
}

bool CStyleControlAreaOffsets::operator==(const CStyleControlAreaOffsets& other) const
{
    return m_nTP == other.m_nTP && m_nLeft == other.m_nLeft && m_nTop == other.m_nTop &&
           m_nRight == other.m_nRight && m_nBottom == other.m_nBottom;
}

bool CStyleControlAreaOffsets::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "CAOff"))
        return false;
    doc.IntoElement();
    XMLReadInt(doc, "TP", m_nTP);
    XMLReadInt(doc, "L", m_nLeft);
    XMLReadInt(doc, "T", m_nTop);
    XMLReadInt(doc, "R", m_nRight);
    XMLReadInt(doc, "B", m_nBottom);
    doc.OutOfElement();
    return true;
}

bool CStyleControlAreaOffsets::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("CAOff", nullptr, false, true))
        return false;
    doc.IntoElement();
    // Written in one edit, as every style holds these.
    CXmlChildRun()
        .Int("TP", m_nTP)
        .Int("L", m_nLeft)
        .Int("T", m_nTop)
        .Int("R", m_nRight)
        .Int("B", m_nBottom)
        .WriteTo(doc);
    doc.OutOfElement();
    return true;
}

// ---- CStyleData ----

CStyleData::CStyleData()
{
    SetDefaults();
}

void CStyleData::SetDefaults()
{
    m_bCustomColors = false;
    for (int i = 0; i < kStyleColorCount; ++i)
        m_aColors[i] = kDefaultSysColors[i] < 0 ? kWhite : GetSysColor(kDefaultSysColors[i]);
    m_bCustomFonts = false;
    for (int i = 0; i < kStyleFontCount; ++i) {
        m_aFonts[i].m_nHeight = PointSizeToFontHeight(kDefaultFonts[i].nPoints);
        m_aFonts[i].m_nWeight = kDefaultFonts[i].nWeight;
    }
    m_strTitleBannerImage.clear();
    m_strSideBannerImage.clear();
    m_strBodyImage.clear();
    m_bBodyImageFill = false;
    m_bHeaderSeparator = true;
    m_bFooterSeparator = true;
    for (int32_t tp = 0; tp < static_cast<int32_t>(m_aControlAreaOffsets.size()); ++tp) {
        CStyleControlAreaOffsets& offsets = m_aControlAreaOffsets[tp];
        offsets.m_nTP = tp;
        offsets.m_nLeft = offsets.m_nTop = offsets.m_nRight = offsets.m_nBottom =
            kDefaultControlAreaOffset;
    }
    m_nHeaderTextX = 10;
    m_nHeaderTextY = 10;
}

const char* CStyleData::GetColorName(int index)
{
    if (index < 0)
        index = 0;
    if (index >= kStyleColorCount)
        index = kStyleColorCount - 1;
    return kColorNames[index];
}

void CStyleData::Serialize(CArchive& ar)
{
    SerializeVersion(ar);
    SerializeBool(ar, m_bCustomColors);
    for (uint32_t& color : m_aColors) {
        if (ar.IsStoring())
            ar << color;
        else
            ar >> color;
    }
    SerializeBool(ar, m_bCustomFonts);
    for (CQMFont& font : m_aFonts)
        font.Serialize(ar);
    for (std::string* name : {&m_strTitleBannerImage, &m_strSideBannerImage, &m_strBodyImage}) {
        if (ar.IsStoring())
            ar << *name;
        else
            ar >> *name;
    }
    SerializeBool(ar, m_bBodyImageFill);
    SerializeBool(ar, m_bHeaderSeparator);
    SerializeBool(ar, m_bFooterSeparator);
    for (CStyleControlAreaOffsets& offsets : m_aControlAreaOffsets)
        offsets.Serialize(ar);
    SerializeInt(ar, m_nHeaderTextX);
    SerializeInt(ar, m_nHeaderTextY);
}

bool CStyleData::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("StyleData", nullptr, false, true))
        return false;
    doc.IntoElement();
    // The fields before the fonts are written in one edit, as every screen has a style.
    auto flag = [](bool b) { return b ? "1" : "0"; };
    const XmlChildText after[] = {{"TBIMG", m_strTitleBannerImage},
                                  {"SBIMG", m_strSideBannerImage},
                                  {"BDIMG", m_strBodyImage},
                                  {"BDFILL", flag(m_bBodyImageFill)},
                                  {"HDSEP", flag(m_bHeaderSeparator)},
                                  {"FTSEP", flag(m_bFooterSeparator)},
                                  {"CstFnts", flag(m_bCustomFonts)}};
    std::array<XmlColorText, kStyleColorCount> colors;
    std::array<XmlChildText, 1 + kStyleColorCount + std::size(after)> fields;
    fields[0] = {"CstClrs", flag(m_bCustomColors)};
    for (size_t i = 0; i < kStyleColorCount; ++i) {
        colors[i] = XmlColorText(m_aColors[i], 'h');
        fields[1 + i] = colors[i].Child(kColorNames[i]);
    }
    std::copy(std::begin(after), std::end(after), fields.begin() + 1 + kStyleColorCount);
    doc.AddChildElements(fields.data(), fields.size());
    WriteFonts(doc);
    for (const CStyleControlAreaOffsets& offsets : m_aControlAreaOffsets)
        offsets.SaveXML(doc);
    CXmlChildRun().Int("TBTXTX", m_nHeaderTextX).Int("TBTXTY", m_nHeaderTextY).WriteTo(doc);
    doc.OutOfElement();
    return true;
}

void CStyleData::WriteFonts(CXmlDocument& doc) const
{
    doc.AddElement("Fonts", nullptr, false, true);
    doc.IntoElement();
    for (const CQMFont& font : m_aFonts)
        font.WriteXml(doc);
    doc.OutOfElement();
}

namespace {

// The fields other than the colours, by element name.
enum StyleField {
    kFieldCustomColors,
    kFieldTitleBannerImage,
    kFieldSideBannerImage,
    kFieldBodyImage,
    kFieldBodyImageFill,
    kFieldHeaderSeparator,
    kFieldFooterSeparator,
    kFieldHeaderTextX,
    kFieldHeaderTextY,
    kFieldCustomFonts,
    kFieldFonts,
    kFieldCount
};
constexpr const char* kFieldNames[kFieldCount] = {
    "CstClrs", "TBIMG", "SBIMG", "BDIMG", "BDFILL", "HDSEP", "FTSEP", "TBTXTX", "TBTXTY", "CstFnts",
    "Fonts",
};
constexpr int kNotAField = -1;

// Colours are 0 to 14, the other fields follow from kStyleColorCount on.
int FieldIndex(std::string_view name)
{
    for (int i = 0; i < kStyleColorCount; ++i) {
        if (name == kColorNames[i])
            return i;
    }
    for (int i = 0; i < kFieldCount; ++i) {
        if (name == kFieldNames[i])
            return kStyleColorCount + i;
    }
    return kNotAField;
}

// The last style read on this thread: the element's markup, the style it was read into and the
// result. Screens of one project mostly carry the same style, and reading is a function of those
// two alone, so a repeat takes the result without walking the element again.
struct CLastStyleRead {
    std::string strMarkup;
    CStyleData before;
    CStyleData after;
    bool bValid = false;
};

CLastStyleRead& LastStyleRead()
{
    // cache: the last style read on this thread (see CLastStyleRead).
    thread_local CLastStyleRead last;
    return last;
}

} // namespace

bool CStyleData::operator==(const CStyleData& other) const
{
    return m_bCustomColors == other.m_bCustomColors && m_aColors == other.m_aColors &&
           m_bCustomFonts == other.m_bCustomFonts && m_aFonts == other.m_aFonts &&
           m_strTitleBannerImage == other.m_strTitleBannerImage &&
           m_strSideBannerImage == other.m_strSideBannerImage &&
           m_strBodyImage == other.m_strBodyImage && m_bBodyImageFill == other.m_bBodyImageFill &&
           m_bHeaderSeparator == other.m_bHeaderSeparator &&
           m_bFooterSeparator == other.m_bFooterSeparator &&
           m_aControlAreaOffsets == other.m_aControlAreaOffsets &&
           m_nHeaderTextX == other.m_nHeaderTextX && m_nHeaderTextY == other.m_nHeaderTextY;
}

bool CStyleData::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "StyleData"))
        return false;
    CLastStyleRead& last = LastStyleRead();
    const std::string_view markup = doc.GetChildMarkupView();
    if (last.bValid && markup == last.strMarkup && *this == last.before) {
        *this = last.after;
        // The cursor ends where a walk leaves it.
        doc.IntoElement();
        doc.OutOfElement();
        return true;
    }
    last.bValid = false;
    last.before = *this;
    // Kept before the walk: the view lasts only while the document is not edited.
    last.strMarkup.assign(markup);
    ReadElement(doc);
    last.after = *this;
    last.bValid = true;
    return true;
}

// One walk over the children of the "StyleData" at the child position: a field takes the first
// element of its name, as a search from the first child would find it, and each "CAOff" is read
// in document order.
void CStyleData::ReadElement(CXmlDocument& doc)
{
    doc.IntoElement();
    std::bitset<static_cast<size_t>(kStyleColorCount) + kFieldCount> read;
    while (doc.FindChildElement()) {
        const std::string name = doc.GetChildElementName();
        if (name == "CAOff") {
            ReadControlAreaOffsets(doc);
            continue;
        }
        const int field = FieldIndex(name);
        if (field == kNotAField || read[field])
            continue;
        read.set(field);
        ReadField(doc, field);
    }
    doc.OutOfElement();
}

void CStyleData::ReadField(CXmlDocument& doc, int field)
{
    if (field < kStyleColorCount) {
        m_aColors[field] = XMLChildColor(doc);
        return;
    }
    switch (field - kStyleColorCount) {
    case kFieldCustomColors: m_bCustomColors = XMLChildDecimal(doc) != 0; break;
    case kFieldTitleBannerImage: m_strTitleBannerImage = doc.GetChildText(); break;
    case kFieldSideBannerImage: m_strSideBannerImage = doc.GetChildText(); break;
    case kFieldBodyImage: m_strBodyImage = doc.GetChildText(); break;
    case kFieldBodyImageFill: m_bBodyImageFill = XMLChildDecimal(doc) != 0; break;
    case kFieldHeaderSeparator: m_bHeaderSeparator = XMLChildDecimal(doc) != 0; break;
    case kFieldFooterSeparator: m_bFooterSeparator = XMLChildDecimal(doc) != 0; break;
    case kFieldHeaderTextX: m_nHeaderTextX = static_cast<int32_t>(XMLChildDecimal(doc)); break;
    case kFieldHeaderTextY: m_nHeaderTextY = static_cast<int32_t>(XMLChildDecimal(doc)); break;
    case kFieldCustomFonts: m_bCustomFonts = XMLChildDecimal(doc) != 0; break;
    case kFieldFonts: ReadFonts(doc); break;
    default: break;
    }
}

// The k-th "FontData" inside the "Fonts" at the child position sets font k; fewer than five leave
// the rest as they are.
void CStyleData::ReadFonts(CXmlDocument& doc)
{
    doc.IntoElement();
    for (CQMFont& font : m_aFonts) {
        if (!doc.FindChildElement("FontData"))
            break;
        font.ReadXml(doc);
    }
    doc.OutOfElement();
}

// The "CAOff" at the child position replaces the record with its TP, so a later one wins; other
// TP values are ignored.
void CStyleData::ReadControlAreaOffsets(CXmlDocument& doc)
{
    const auto count = static_cast<int32_t>(m_aControlAreaOffsets.size());
    CStyleControlAreaOffsets offsets;
    if (offsets.LoadXML(doc) && offsets.m_nTP >= 0 && offsets.m_nTP < count)
        m_aControlAreaOffsets[offsets.m_nTP] = offsets;
}
