/*
 * Carries one check box entry through the archive and the XML document, with the fields in the
 * same order in both forms.
 */
#include "screens/check_box_info.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CCheckBoxInfo)

namespace {

constexpr const char* kCheckBoxElement = "CheckBox";

} // namespace

void CCheckBoxInfo::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    // The archive holds no field names, so values are told apart by position alone: swapping two
    // of the three states here would exchange them in stored data without an error.
    ar.Exchange(m_nID, m_strLocCaption, m_strVariable, m_bEnabled, m_bVisible, m_bChecked);
}

bool CCheckBoxInfo::SaveXML(CXmlDocument& doc) const
{
    doc.AddElement(kCheckBoxElement, nullptr, false, true);
    doc.IntoElement();
    XMLWriteInt(doc, "ID", m_nID);
    XMLWriteString(doc, "LocCaption", m_strLocCaption);
    XMLWriteString(doc, "Variable", m_strVariable);
    XMLWriteInt(doc, "Enabled", m_bEnabled ? 1 : 0);
    XMLWriteInt(doc, "Visible", m_bVisible ? 1 : 0);
    XMLWriteInt(doc, "Checked", m_bChecked ? 1 : 0);
    doc.OutOfElement();
    return true;
}

bool CCheckBoxInfo::LoadXML(CXmlDocument& doc)
{
    // Another element at the child position is not entered, and the entry keeps what it held,
    // despite the true result.
    if (doc.GetChildElementNameView() != kCheckBoxElement)
        return true;
    doc.IntoElement();
    XMLReadInt(doc, "ID", m_nID);
    XMLReadString(doc, "LocCaption", m_strLocCaption);
    XMLReadString(doc, "Variable", m_strVariable);
    XMLReadBool(doc, "Enabled", m_bEnabled);
    XMLReadBool(doc, "Visible", m_bVisible);
    // A missing "Checked" leaves the state as it was: false in a new entry, but the old value in
    // one that is being reused.
    XMLReadBool(doc, "Checked", m_bChecked);
    doc.OutOfElement();
    return true;
}
