/*
 * Reads and writes the identity of one language as binary data and as a "Language" element, and
 * compares languages by their primary and secondary ids. The binary form carries all fields; the
 * XML writer omits the message file path and writes RTL only when it is set. Secondary ids are
 * single bytes in memory, so ids read from XML are cut to their low 8 bits.
 */
#include "screens/vyx_language_map.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXLanguageMap)

namespace {

// The low 8 bits of a decimal text (leading white space and a sign allowed, reading stops at the
// first other character), as ids have always been read.
uint8_t DecimalLowByte(const std::string& text)
{
    size_t i = text.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos)
        return 0;
    bool bNegative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    // Unsigned arithmetic wraps modulo 2^32, which leaves the low 8 bits right however long the
    // number is. "300" gives 44, "-1" gives 255, and a text without leading digits gives 0.
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    return static_cast<uint8_t>(bNegative ? 0u - value : value);
}

} // namespace

void CVYXLanguageMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1} << m_strName << m_strMsgFile << m_bRTL << m_bDefault << m_nPrimary;
        ar.WriteByteArray(m_aSecondary);
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_strName >> m_strMsgFile >> m_bRTL >> m_bDefault >> m_nPrimary;
    ar.ReadByteArray(m_aSecondary);
}

bool CVYXLanguageMap::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("Language", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "Name", m_strName);
    // A missing RTL leaves the reader's field unchanged, which in a newly made map is 0.
    if (m_bRTL)
        XMLWriteInt(doc, "RTL", m_bRTL);
    XMLWriteInt(doc, "Default", m_bDefault);
    XMLWriteInt(doc, "Primary", m_nPrimary);
    doc.AddElement("Secondary", nullptr, false, true);
    doc.IntoElement();
    for (uint8_t id : m_aSecondary)
        XMLWriteInt(doc, "ID", id);
    doc.OutOfElement();
    doc.OutOfElement();
    return true;
}

bool CVYXLanguageMap::LoadXML(CXmlDocument& doc)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    if (iChild && doc.GetChildElementNameView() == "Language")
        doc.IntoElement();
    else if (doc.GetNodeName() != "Language")
        return false;

    if (!XMLReadString(doc, "Name", m_strName)) {
        doc.OutOfElement();
        return false;
    }
    XMLReadString(doc, "MsgFile", m_strMsgFile);
    int value = 0;
    if (XMLReadInt(doc, "RTL", value))
        m_bRTL = value;
    if (XMLReadInt(doc, "Default", value))
        m_bDefault = value;
    // A missing Primary fails only after the name and any flags present have been stored; the old
    // primary and secondary ids stay.
    if (!XMLReadInt(doc, "Primary", value)) {
        doc.OutOfElement();
        return false;
    }
    m_nPrimary = value;
    ReadSecondaryIds(doc);
    doc.OutOfElement();
    return true;
}

void CVYXLanguageMap::ReadSecondaryIds(CXmlDocument& doc)
{
    // Cleared before the search, so an element without "Secondary" ends with an empty list and not
    // the previous ids.
    m_aSecondary.clear();
    if (!XMLGoToElem(doc, "Secondary"))
        return;
    doc.IntoElement();
    while (doc.FindChildElement("ID"))
        m_aSecondary.push_back(DecimalLowByte(doc.GetChildText()));
    doc.OutOfElement();
}

void CVYXLanguageMap::CopyLanguage(const CVYXLanguageMap* source, CVYXLanguageMap* target)
{
    if (source && target && source != target)
        *target = *source;
}

bool CVYXLanguageMap::HasSecondaryIds(const std::vector<uint8_t>& wanted) const
{
    // An empty wanted list gives true. Order and repeats do not matter: 2, 1 is covered by 1, 2,
    // 3, while 1, 4 is not.
    return std::all_of(wanted.begin(), wanted.end(), [this](uint8_t id) {
        return std::find(m_aSecondary.begin(), m_aSecondary.end(), id) != m_aSecondary.end();
    });
}

bool CVYXLanguageMap::IsSameLanguage(const CVYXLanguageMap* a, const CVYXLanguageMap* b)
{
    return a && b && a->m_nPrimary == b->m_nPrimary && b->HasSecondaryIds(a->m_aSecondary);
}
