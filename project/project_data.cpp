/*
 * Keeps the project-level settings and moves them between memory, a binary archive and an XML
 * document. The binary form carries no field names, so both branches of Serialize must list the
 * same fields in the same order. The XML form is read by name, and a value that is missing there
 * keeps what the field held before. A record that is used again therefore needs ResetDefaults
 * before LoadXML, or texts of the previous project can remain.
 */
#include "project/project_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_values.h"

RV_IMPLEMENT_SERIAL(CProjectData)

namespace {

constexpr const char* kProjectDataElement = "ProjectData";

// A value kept one level down, in a group element of its own.
void ReadNested(CXmlDocument& doc, const char* parent, const char* name, std::string& value)
{
    // Without the group the cursor has not moved, so there is nothing to step out of and value
    // stays as it was.
    if (!XMLFindFirstChild(doc, parent))
        return;
    doc.IntoElement();
    XMLReadString(doc, name, value);
    doc.OutOfElement();
}

} // namespace

CProjectData::CProjectData()
{
    // The build settings take the preferences' defaults from the document that resets them.
    m_strProjectTheme = kDefaultTheme;
    m_strCurrentScript = kDefaultCurrentScript;
}

// Goes further than the constructor: the file properties are cleared too, because the record may
// still hold those of an earlier project.
void CProjectData::ResetDefaults(IScreenDocument& document)
{
    m_strProjectTheme = kDefaultTheme;
    m_BuildData.ResetDefaultsFromPreferences(document);
    m_strCurrentScript = kDefaultCurrentScript;
    m_strProjFileDesc.clear();
    m_strProjFileAuthor.clear();
    m_strProjFileCompany.clear();
    m_strProjFileCopyright.clear();
    m_strProjFileURL.clear();
    m_strProjFileEmail.clear();
    m_strProjFileNotes.clear();
    m_strProjFileCreatedVer.clear();
    m_strProjFileSavedVer.clear();
}

// The current script is left out in both directions, so loading from an archive leaves that field
// at its present value.
void CProjectData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strProjectTheme;
        m_BuildData.Serialize(ar);
        ar << m_strProjFileDesc << m_strProjFileAuthor << m_strProjFileCompany
           << m_strProjFileCopyright << m_strProjFileURL << m_strProjFileEmail << m_strProjFileNotes
           << m_strProjFileCreatedVer << m_strProjFileSavedVer;
        return;
    }
    ar >> m_strProjectTheme;
    // The same call serves storing and loading; it has to stay between the theme and the
    // description, where the storing branch puts it.
    m_BuildData.Serialize(ar);
    ar >> m_strProjFileDesc >> m_strProjFileAuthor >> m_strProjFileCompany
       >> m_strProjFileCopyright >> m_strProjFileURL >> m_strProjFileEmail >> m_strProjFileNotes
       >> m_strProjFileCreatedVer >> m_strProjFileSavedVer;
}

bool CProjectData::SaveXML(CXmlDocument& doc) const
{
    // Failing here comes before the step into the element, so the cursor needs no unwinding.
    if (!doc.AddElement(kProjectDataElement, nullptr, false, true))
        return false;
    doc.IntoElement();

    doc.AddElement("Theme", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "ProjectTheme", m_strProjectTheme);
    doc.OutOfElement();

    m_BuildData.SaveXML(doc);

    doc.AddElement("Environment", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "CurrentScript", m_strCurrentScript);
    doc.OutOfElement();

    XMLWriteString(doc, "ProjFileDesc", m_strProjFileDesc);
    XMLWriteString(doc, "ProjFileAuthor", m_strProjFileAuthor);
    XMLWriteString(doc, "ProjFileCompany", m_strProjFileCompany);
    XMLWriteString(doc, "ProjFileNotes", m_strProjFileNotes);
    XMLWriteString(doc, "ProjFileCopyright", m_strProjFileCopyright);
    XMLWriteString(doc, "ProjFileURL", m_strProjFileURL);
    XMLWriteString(doc, "ProjFileEmail", m_strProjFileEmail);
    XMLWriteString(doc, "ProjFileCreatedVer", m_strProjFileCreatedVer);
    XMLWriteString(doc, "ProjFileSavedVer", m_strProjFileSavedVer);

    doc.OutOfElement();
    return true;
}

bool CProjectData::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, kProjectDataElement))
        return false;
    doc.IntoElement();
    ReadNested(doc, "Theme", "ProjectTheme", m_strProjectTheme);
    m_BuildData.LoadXML(doc);
    ReadNested(doc, "Environment", "CurrentScript", m_strCurrentScript);
    XMLReadString(doc, "ProjFileDesc", m_strProjFileDesc);
    XMLReadString(doc, "ProjFileAuthor", m_strProjFileAuthor);
    XMLReadString(doc, "ProjFileCompany", m_strProjFileCompany);
    XMLReadString(doc, "ProjFileNotes", m_strProjFileNotes);
    XMLReadString(doc, "ProjFileCopyright", m_strProjFileCopyright);
    XMLReadString(doc, "ProjFileURL", m_strProjFileURL);
    XMLReadString(doc, "ProjFileEmail", m_strProjFileEmail);
    XMLReadString(doc, "ProjFileCreatedVer", m_strProjFileCreatedVer);
    XMLReadString(doc, "ProjFileSavedVer", m_strProjFileSavedVer);
    // Pairs with the IntoElement above, so the caller goes on reading at the level it started
    // from.
    doc.OutOfElement();
    return true;
}
