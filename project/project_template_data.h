#pragma once
// One project template that the new-project wizard offers: its name and description, and the
// project files it starts from for the wizard, dialog and silent client interfaces. A template
// description is a file of its own with the root "RavolinProjectTemplate".
#include <string>

class CXmlDocument;

class CProjectTemplateData {
public:
    static constexpr const char* kRootElement = "RavolinProjectTemplate";

    // Adds the root element "RavolinProjectTemplate" after the current element (the document's
    // root in an empty document) with "Name", "Description", "WizardFile", "DialogFile" and
    // "SilentFile". False when it cannot be added.
    bool SaveXML(CXmlDocument& doc) const;
    // Finds the next "RavolinProjectTemplate" at the current level (the root of a freshly read
    // document) and reads its children; a missing one keeps its field. False when there is none.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strPath;        // the description file it was read from; not stored in it
    std::string m_strWizardFile;
    std::string m_strDialogFile;
    std::string m_strSilentFile;
    std::string m_strName;
    std::string m_strDescription;
};
