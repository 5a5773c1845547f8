/*
 * Compares fonts, stores them in binary and XML form, and converts between point sizes and logical
 * heights. Serialize uses one list of fields for both directions, while ReadXml walks the children
 * of "FontData" and matches them against a name table. WriteXml must use the same names as that
 * table, or a written field is not found again.
 */
#include "foundation/qm_font.h"

#include "foundation/archive.h"
#include "foundation/xml_child_run.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <iterator>
#include <string_view>

RV_IMPLEMENT_SERIAL(CQMFont)

bool CQMFont::operator==(const CQMFont& other) const
{
    // The angle counts here although neither stored form holds it, so a font with an angle differs
    // from its copy read into a default font.
    return m_nHeight == other.m_nHeight && m_nWeight == other.m_nWeight &&
           m_bItalic == other.m_bItalic && m_bUnderline == other.m_bUnderline &&
           m_bStrikeOut == other.m_bStrikeOut && m_nCharSet == other.m_nCharSet &&
           m_nAngle == other.m_nAngle && m_bAntiAlias == other.m_bAntiAlias &&
           m_strFaceName == other.m_strFaceName;
}

void CQMFont::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    ar.Exchange(m_nHeight, m_nWeight, m_bItalic, m_bUnderline, m_bStrikeOut, m_nCharSet,
                m_strFaceName, m_bAntiAlias);
}

namespace {

// A name's position is the case number in ReadField, so the two must change together.
constexpr std::string_view kFieldNames[] = {"FontName", "CharacterSet", "Height",    "Weight",
                                            "Italic",   "Underline",    "StrikeOut", "AntiAlias"};
constexpr size_t kFaceNameField = 0;

void ReadField(CQMFont& font, const CXmlDocument& doc, size_t field)
{
    if (field == kFaceNameField) {
        font.m_strFaceName = doc.GetChildText();
        return;
    }
    // The value arrives unsigned and the cast restores the sign: 4294967280 becomes a height of
    // -16. Fields of type uint8_t keep only the low eight bits.
    const std::uint32_t value = XMLChildDecimal(doc);
    switch (field) {
    case 1: font.m_nCharSet = static_cast<uint8_t>(value); break;
    case 2: font.m_nHeight = static_cast<int32_t>(value); break;
    case 3: font.m_nWeight = static_cast<int32_t>(value); break;
    case 4: font.m_bItalic = static_cast<uint8_t>(value); break;
    case 5: font.m_bUnderline = static_cast<uint8_t>(value); break;
    case 6: font.m_bStrikeOut = static_cast<uint8_t>(value); break;
    case 7: font.m_bAntiAlias = static_cast<int32_t>(value) != 0; break;
    default: break;
    }
}

} // namespace

// One walk over the children: a field takes the first element of its name, as a search from the
// first child would find it.
bool CQMFont::ReadXml(CXmlDocument& doc, bool bCollectNames, std::vector<std::string>* pNameList)
{
    if (!XMLGoToElem(doc, "FontData"))
        return false;
    doc.IntoElement();
    std::bitset<std::size(kFieldNames)> read;
    while (doc.FindChildElement()) {
        const std::string name = doc.GetChildElementName();
        const auto* found = std::find(std::begin(kFieldNames), std::end(kFieldNames), name);
        const auto field = static_cast<size_t>(found - std::begin(kFieldNames));
        // The test for an unknown name must come first, as its index lies past the end of the
        // bitset. Fields with no element keep the value they had.
        if (found == std::end(kFieldNames) || read[field])
            continue;
        read.set(field);
        ReadField(*this, doc, field);
    }
    doc.OutOfElement();
    // The name is collected only when the element was present, so a face name left from before is
    // not listed.
    if (read[kFaceNameField] && bCollectNames && pNameList &&
        std::find(pNameList->begin(), pNameList->end(), m_strFaceName) == pNameList->end())
        pNameList->push_back(m_strFaceName);
    return true;
}

bool CQMFont::WriteXml(CXmlDocument& doc) const
{
    if (!doc.AddElement("FontData", nullptr, false, true))
        return false;
    doc.IntoElement();
    // Written in one edit: every style holds fonts, and a project thousands of styles.
    CXmlChildRun()
        .Text("FontName", m_strFaceName)
        .UInt("CharacterSet", m_nCharSet)
        .Int("Height", m_nHeight)
        .Int("Weight", m_nWeight)
        .UInt("Italic", m_bItalic)
        .UInt("Underline", m_bUnderline)
        .UInt("StrikeOut", m_bStrikeOut)
        .Bool("AntiAlias", m_bAntiAlias)
        .WriteTo(doc);
    doc.OutOfElement();
    return true;
}

int32_t PointSizeToFontHeight(int32_t points, int32_t pixelsPerInch)
{
    // 64 bits keep the product from overflowing. Adding 36, half of 72, rounds to the nearest: 12
    // points at 96 give (1152 + 36) / 72 = 16, returned as -16.
    int64_t product = int64_t{points} * pixelsPerInch;
    int64_t magnitude = (std::llabs(product) + 36) / 72;
    return static_cast<int32_t>(product < 0 ? magnitude : -magnitude);
}

int32_t FontHeightToPointSize(int32_t height, int32_t pixelsPerInch)
{
    if (pixelsPerInch == 0)
        return 0;
    // A height of -16 at 96 gives 12 points; -13 gives 9.75, cut to 9.
    return static_cast<int32_t>(-(int64_t{height} * 72 / pixelsPerInch));
}
