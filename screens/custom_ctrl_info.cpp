#include "screens/custom_ctrl_info.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"

RV_IMPLEMENT_SERIAL(CCustomCtrlInfo)

namespace {

constexpr const char* kElementName = "CustomCtrlInfo";

// Leading white space, an optional sign and decimal digits, wrapping around in 32 bits as the
// other number readers do; anything else, an absent attribute included, reads as 0.
int32_t DecimalAttribute(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const bool bNegative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    return static_cast<int32_t>(bNegative ? 0u - value : value);
}

} // namespace

void CCustomCtrlInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1} << m_nID << m_rcRect.left << m_rcRect.top << m_rcRect.right
           << m_rcRect.bottom;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion >> m_nID >> m_rcRect.left >> m_rcRect.top >> m_rcRect.right >>
        m_rcRect.bottom;
}

bool CCustomCtrlInfo::LoadXML(CXmlDocument& doc)
{
    if (doc.GetChildElementName() != kElementName) {
        if (!doc.FindFirstChildElement(kElementName))
            return false;
    }
    auto attribute = [&doc](const char* name) {
        return DecimalAttribute(doc.GetChildAttribute(name));
    };
    m_rcRect.left = attribute("Left");
    m_rcRect.top = attribute("Top");
    m_rcRect.right = WrapAdd(m_rcRect.left, attribute("Width"));
    m_rcRect.bottom = WrapAdd(m_rcRect.top, attribute("Height"));
    m_nID = attribute("ID");
    return true;
}

bool CCustomCtrlInfo::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddChildElementWithAttribute(kElementName, nullptr, "Left",
                                          std::to_string(m_rcRect.left).c_str()))
        return false;
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    doc.SetAttributeInt(iChild, "Top", m_rcRect.top);
    doc.SetAttributeInt(iChild, "Width", m_rcRect.Width());
    doc.SetAttributeInt(iChild, "Height", m_rcRect.Height());
    doc.SetAttributeInt(iChild, "ID", m_nID);
    return true;
}
