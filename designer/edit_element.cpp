/*
 * Stores and restores one edit field entry in two forms. The binary form depends on Serialize's
 * field order, while the XML form relies on element names shared by SaveXML and LoadXML. A new
 * field therefore has to be added to all three methods to survive both routes.
 */
#include "designer/edit_element.h"

#include "designer/item_element_io.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

RV_IMPLEMENT_SERIAL(CEditElement)

namespace {

constexpr const char* kEditFieldElement = "EditField";

} // namespace

// One sequence serves both directions, so a field moved here would be read from the wrong place in
// data already written. A refused version returns before any member changes.
void CEditElement::Serialize(CArchive& ar)
{
    if (!ArchiveItemVersion(ar, "an edit field entry"))
        return;
    ArchiveItemField(ar, m_nID);
    ArchiveItemFlag(ar, m_bEnabled);
    ArchiveItemFlag(ar, m_bShowButton);
    ArchiveItemField(ar, m_strButtonText);
    ArchiveItemFlag(ar, m_bVisible);
    ArchiveItemField(ar, m_strDefaultText);
    ArchiveItemField(ar, m_strLabelText);
    ArchiveItemField(ar, m_strMask);
    ArchiveItemField(ar, m_strPlaceholder);
    ArchiveItemField(ar, m_strVariable);
    ArchiveItemField(ar, m_nInputStyle);
    ArchiveItemField(ar, m_nAlignment);
    ArchiveItemFlag(ar, m_bStartNewRow);
    ArchiveItemField(ar, m_nColumns);
}

// Flags are written as the numbers 1 and 0, which LoadXML reads back as booleans. IntoElement and
// OutOfElement must stay paired, or later siblings would land inside this entry.
bool CEditElement::SaveXML(CXmlDocument& doc) const
{
    doc.AddElement(kEditFieldElement, nullptr, false, true);
    doc.IntoElement();
    XMLWriteInt(doc, "ID", m_nID);
    XMLWriteByte(doc, "Enabled", m_bEnabled ? 1 : 0);
    XMLWriteByte(doc, "ShowButton", m_bShowButton ? 1 : 0);
    XMLWriteString(doc, "ButtonText", m_strButtonText);
    XMLWriteByte(doc, "Visible", m_bVisible ? 1 : 0);
    XMLWriteString(doc, "DefaultText", m_strDefaultText);
    XMLWriteString(doc, "LabelText", m_strLabelText);
    XMLWriteString(doc, "Mask", m_strMask);
    XMLWriteString(doc, "Placeholder", m_strPlaceholder);
    XMLWriteString(doc, "Variable", m_strVariable);
    XMLWriteInt(doc, "InputStyle", m_nInputStyle);
    XMLWriteInt(doc, "Alignment", m_nAlignment);
    XMLWriteByte(doc, "StartNewRow", m_bStartNewRow ? 1 : 0);
    XMLWriteInt(doc, "Columns", m_nColumns);
    doc.OutOfElement();
    return true;
}

bool CEditElement::LoadXML(CXmlDocument& doc)
{
    // Nothing is read and OutOfElement is not called when entry fails.
    if (!EnterItemElement(doc, kEditFieldElement))
        return false;
    // These names must match SaveXML's exactly: a misspelt one counts as missing and silently
    // leaves the member at its previous value, for example m_nID at -99 in a fresh entry.
    XMLReadInt(doc, "ID", m_nID);
    XMLReadBool(doc, "Enabled", m_bEnabled);
    XMLReadBool(doc, "ShowButton", m_bShowButton);
    XMLReadString(doc, "ButtonText", m_strButtonText);
    XMLReadBool(doc, "Visible", m_bVisible);
    XMLReadString(doc, "DefaultText", m_strDefaultText);
    XMLReadString(doc, "LabelText", m_strLabelText);
    XMLReadString(doc, "Mask", m_strMask);
    XMLReadString(doc, "Placeholder", m_strPlaceholder);
    XMLReadString(doc, "Variable", m_strVariable);
    XMLReadInt(doc, "InputStyle", m_nInputStyle);
    XMLReadInt(doc, "Alignment", m_nAlignment);
    XMLReadBool(doc, "StartNewRow", m_bStartNewRow);
    XMLReadInt(doc, "Columns", m_nColumns);
    doc.OutOfElement();
    return true;
}
