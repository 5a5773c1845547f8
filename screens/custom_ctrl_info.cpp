/*
 * Stores one control's ID and rectangle in two forms, a versioned binary archive and an XML
 * element with attributes.
 */
#include "screens/custom_ctrl_info.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/rect_attributes.h"

RV_IMPLEMENT_SERIAL(CCustomCtrlInfo)

namespace {

constexpr const char* kElementName = "CustomCtrlInfo";

} // namespace

void CCustomCtrlInfo::Serialize(CArchive& ar)
{
    // The version has to come first, because reading follows the same order as writing.
    ar.ExchangeVersion(1);
    ar.Exchange(m_nID, m_rcRect.left, m_rcRect.top, m_rcRect.right, m_rcRect.bottom);
}

bool CCustomCtrlInfo::LoadXML(CXmlDocument& doc)
{
    if (doc.GetChildElementNameView() != kElementName) {
        if (!doc.FindFirstChildElement(kElementName))
            return false;
    }
    m_rcRect = ReadRectAttributes(doc);
    m_nID = static_cast<int32_t>(XMLDecimalValue(doc.GetChildAttribute("ID")));
    return true;
}

bool CCustomCtrlInfo::SaveXML(CXmlDocument& doc) const
{
    // Creating the element together with "Left" puts that attribute first; the helper then adds
    // the rest of the rectangle, and "ID" comes last.
    if (!doc.AddChildElementWithAttribute(kElementName, nullptr, "Left",
                                          std::to_string(m_rcRect.left).c_str()))
        return false;
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    WriteRectAttributesAfterLeft(doc, iChild, m_rcRect);
    doc.SetAttributeInt(iChild, "ID", m_nID);
    return true;
}
