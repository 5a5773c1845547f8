#include "screens/custom_ctrl_info.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CCustomCtrlInfo)

namespace {

constexpr const char* kElementName = "CustomCtrlInfo";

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
    if (doc.GetChildElementNameView() != kElementName) {
        if (!doc.FindFirstChildElement(kElementName))
            return false;
    }
    auto attribute = [&doc](const char* name) {
        return static_cast<int32_t>(XMLDecimalValue(doc.GetChildAttribute(name)));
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
