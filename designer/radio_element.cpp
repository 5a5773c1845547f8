/*
 * Moves one radio button entry between memory, a binary archive and an XML element. One Serialize
 * call sequence serves the binary form, so the order of its calls is the layout; the XML form
 * finds its fields by name.
 */
#include "designer/radio_element.h"

#include "designer/item_element_io.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CRadioElement)

namespace {

constexpr const char* kRadioButtonElement = "RadioButton";

} // namespace

void CRadioElement::Serialize(CArchive& ar)
{
    // The version comes first; when it is refused, the entry keeps the values it had.
    if (!ArchiveItemVersion(ar, "a radio button entry"))
        return;
    ArchiveItemField(ar, m_nID);
    ArchiveItemFlag(ar, m_bEnabled);
    ArchiveItemFlag(ar, m_bVisible);
    ArchiveItemField(ar, m_strCaption);
}

bool CRadioElement::SaveXML(CXmlDocument& doc) const
{
    doc.AddElement(kRadioButtonElement, nullptr, false, true);
    doc.IntoElement();
    XMLWriteInt(doc, "ID", m_nID);
    XMLWriteByte(doc, "Enabled", m_bEnabled ? 1 : 0);
    XMLWriteByte(doc, "Visible", m_bVisible ? 1 : 0);
    XMLWriteString(doc, "Caption", m_strCaption);
    doc.OutOfElement();
    return true;
}

bool CRadioElement::LoadXML(CXmlDocument& doc)
{
    // On failure the cursor was not moved into an element, so OutOfElement belongs only to the
    // successful path.
    if (!EnterItemElement(doc, kRadioButtonElement))
        return false;
    XMLReadInt(doc, "ID", m_nID);
    XMLReadBool(doc, "Enabled", m_bEnabled);
    XMLReadBool(doc, "Visible", m_bVisible);
    XMLReadString(doc, "Caption", m_strCaption);
    doc.OutOfElement();
    return true;
}
