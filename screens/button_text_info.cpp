/*
 * Carries one button entry through the archive and the XML document, where its two states are
 * written as 1 or 0.
 */
#include "screens/button_text_info.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CButtonTextInfo)

namespace {

// Names the outer element. The caption's child has the same name but lies one level deeper, so the
// two do not collide.
constexpr const char* kButtonTextElement = "ButtonText";

} // namespace

void CButtonTextInfo::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    // This order is the binary layout in both directions; it differs from the order of the
    // declarations, where the ID is last.
    ar.Exchange(m_nID, m_strButtonText, m_strStaticText, m_bEnabled, m_bVisible);
}

bool CButtonTextInfo::SaveXML(CXmlDocument& doc) const
{
    doc.AddElement(kButtonTextElement, nullptr, false, true);
    doc.IntoElement();
    XMLWriteInt(doc, "ID", m_nID);
    XMLWriteString(doc, "ButtonText", m_strButtonText);
    XMLWriteString(doc, "StaticText", m_strStaticText);
    XMLWriteInt(doc, "Enabled", m_bEnabled ? 1 : 0);
    XMLWriteInt(doc, "Visible", m_bVisible ? 1 : 0);
    doc.OutOfElement();
    return true;
}

bool CButtonTextInfo::LoadXML(CXmlDocument& doc)
{
    // The name is tested before the element is entered. The result is true here too, so a caller
    // cannot tell from it whether the entry was read.
    if (doc.GetChildElementNameView() != kButtonTextElement)
        return true;
    doc.IntoElement();
    XMLReadInt(doc, "ID", m_nID);
    XMLReadString(doc, "ButtonText", m_strButtonText);
    XMLReadString(doc, "StaticText", m_strStaticText);
    XMLReadBool(doc, "Enabled", m_bEnabled);
    XMLReadBool(doc, "Visible", m_bVisible);
    doc.OutOfElement();
    return true;
}
