#pragma once
// The project-level record of the document: the project's screen theme, the build settings, the
// script tab selected last, and the file properties of the project.
//
// Binary form (no leading version word): ProjectTheme, the build settings' form, ProjFileDesc,
// ProjFileAuthor, ProjFileCompany, ProjFileCopyright, ProjFileURL, ProjFileEmail, ProjFileNotes,
// ProjFileCreatedVer, ProjFileSavedVer. CurrentScript is not part of it.
// XML form: "ProjectData" holding "Theme" ("ProjectTheme"), "BuildData", "Environment"
// ("CurrentScript") and the nine file-property texts.
#include "foundation/serial_object.h"
#include "project/rv_build_data.h"

#include <string>

class CXmlDocument;
class IScreenDocument;

class CProjectData : public CSerialObject {
    RV_DECLARE_SERIAL(CProjectData)
public:
    static constexpr const char* kDefaultTheme = "Ravolin Default";
    static constexpr const char* kDefaultCurrentScript = "Client Script";

    // The defaults of ResetDefaults.
    CProjectData();
    CProjectData(const CProjectData&) = delete;
    CProjectData& operator=(const CProjectData&) = delete;

    // Theme "Ravolin Default", the build settings' defaults from the document's preferences,
    // current script "Client Script", empty file properties.
    void ResetDefaults(IScreenDocument& document);

    void Serialize(CArchive& ar) override;
    // Adds "ProjectData" after the child position; false when the document has no element to
    // add it to.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "ProjectData" at the child position, else the first such child; a missing value
    // keeps its field. False, nothing changed, when there is none.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strProjectTheme;
    CRVBuildData m_BuildData;
    std::string m_strCurrentScript;  // script tab selected when the project was saved
    std::string m_strProjFileDesc;
    std::string m_strProjFileAuthor;
    std::string m_strProjFileCompany;
    std::string m_strProjFileCopyright;
    std::string m_strProjFileURL;
    std::string m_strProjFileEmail;
    std::string m_strProjFileNotes;
    std::string m_strProjFileCreatedVer; // environment version that created the project
    std::string m_strProjFileSavedVer;   // environment version that last saved it
};
