/*
 * Moves one combo box entry between memory and two stored forms. Serialize handles the binary
 * archive, where fields carry no names and position alone identifies them. SaveXML and LoadXML
 * handle a ComboBox element, where each field is found by its name.
 */
#include "designer/combo_element.h"

#include "designer/item_element_io.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CComboElement)

namespace {

constexpr const char* kComboBoxElement = "ComboBox";

} // namespace

// The same statements serve writing and reading, so changing their order changes the format in
// both directions. The version check comes first, and on refusal no field is touched.
void CComboElement::Serialize(CArchive& ar)
{
    if (!ArchiveItemVersion(ar, "a combo box entry"))
        return;
    ArchiveItemField(ar, m_nID);
    ArchiveItemFlag(ar, m_bEnabled);
    ArchiveItemFlag(ar, m_bVisible);
    ArchiveItemFlag(ar, m_bSorted);
    ArchiveItemField(ar, m_strCaption);
    ArchiveItemField(ar, m_strVariable);
    ArchiveItemField(ar, m_strDefaultText);
    ArchiveItemField(ar, m_strItems);
    ArchiveItemField(ar, m_nLines);
    ArchiveItemField(ar, m_nComboType);
}

bool CComboElement::SaveXML(CXmlDocument& doc) const
{
    doc.AddElement(kComboBoxElement, nullptr, false, true);
    doc.IntoElement();
    XMLWriteInt(doc, "ID", m_nID);
    XMLWriteByte(doc, "Enabled", m_bEnabled ? 1 : 0);
    XMLWriteByte(doc, "Visible", m_bVisible ? 1 : 0);
    XMLWriteByte(doc, "Sorted", m_bSorted ? 1 : 0);
    XMLWriteString(doc, "Caption", m_strCaption);
    XMLWriteString(doc, "Variable", m_strVariable);
    XMLWriteString(doc, "DefaultText", m_strDefaultText);
    XMLWriteString(doc, "Items", m_strItems);
    // Written a second time: readers of earlier copies look for it after "Items"; a reader
    // takes the first.
    XMLWriteString(doc, "Variable", m_strVariable);
    XMLWriteInt(doc, "Lines", m_nLines);
    XMLWriteInt(doc, "ComboType", m_nComboType);
    doc.OutOfElement();
    return true;
}

bool CComboElement::LoadXML(CXmlDocument& doc)
{
    // Failing here leaves the entry as it was. Since absent fields keep their values, loading into
    // a reused entry can mix old and new data; in a fresh one a missing "Sorted" stays false.
    if (!EnterItemElement(doc, kComboBoxElement))
        return false;
    XMLReadInt(doc, "ID", m_nID);
    XMLReadBool(doc, "Enabled", m_bEnabled);
    XMLReadBool(doc, "Visible", m_bVisible);
    XMLReadBool(doc, "Sorted", m_bSorted);
    XMLReadString(doc, "Caption", m_strCaption);
    XMLReadString(doc, "Variable", m_strVariable);
    XMLReadString(doc, "DefaultText", m_strDefaultText);
    XMLReadString(doc, "Items", m_strItems);
    XMLReadInt(doc, "Lines", m_nLines);
    XMLReadInt(doc, "ComboType", m_nComboType);
    doc.OutOfElement();
    return true;
}
