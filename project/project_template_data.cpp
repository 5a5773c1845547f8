/*
 * Stores a project template's five texts under one root element and reads them back by the same
 * tag names, so a tag changed in one method must be changed in the other.
 */
#include "project/project_template_data.h"

#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

bool CProjectTemplateData::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement(kRootElement))
        return false;
    XMLWriteString(doc, "Name", m_strName);
    XMLWriteString(doc, "Description", m_strDescription);
    XMLWriteString(doc, "WizardFile", m_strWizardFile);
    XMLWriteString(doc, "DialogFile", m_strDialogFile);
    XMLWriteString(doc, "SilentFile", m_strSilentFile);
    return true;
}

bool CProjectTemplateData::LoadXML(CXmlDocument& doc)
{
    // Returning before the first read leaves every field as it was.
    if (!doc.FindElement(kRootElement))
        return false;
    XMLReadString(doc, "Name", m_strName);
    XMLReadString(doc, "Description", m_strDescription);
    XMLReadString(doc, "WizardFile", m_strWizardFile);
    XMLReadString(doc, "DialogFile", m_strDialogFile);
    XMLReadString(doc, "SilentFile", m_strSilentFile);
    return true;
}
