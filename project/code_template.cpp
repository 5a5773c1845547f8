/*
 * Reads one template element and restores the document's cursor even when a required value is
 * missing.
 */
#include "project/code_template.h"

#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

namespace {

constexpr const char* kCodeTemplateElement = "Template";

} // namespace

bool CCodeTemplate::LoadXML(CXmlDocument& doc)
{
    if (doc.GetChildElementName() == kCodeTemplateElement) {
        doc.IntoElement();
    } else if (doc.GetNodeName() != kCodeTemplateElement) {
        return false;
    }
    // Without "Name" the && skips "Top", but the remaining reads and OutOfElement still run, so
    // the caller can go on to the next template.
    const bool bComplete = XMLReadString(doc, "Name", m_strName) && XMLReadString(doc, "Top", m_strTop);
    std::string type;
    if (XMLReadString(doc, "Type", type) && type == "wrap")
        m_nWrap = 1;
    XMLReadString(doc, "Bottom", m_strBottom);
    doc.OutOfElement();
    return bComplete;
}
