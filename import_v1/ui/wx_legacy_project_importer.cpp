#include "import_v1/ui/wx_legacy_project_importer.h"

#include "import_v1/legacy_project_importer.h"
#include "project/design_doc.h"

int CWxLegacyProjectImporter::Import(const std::string& clientProjectPath,
                                     const std::string& serverFilePath)
{
    CDesignDoc* doc = m_Document ? m_Document() : nullptr;
    if (!doc)
        return kNothingChanged;
    CLegacyProjectImporter importer(*doc, m_Host);
    return importer.Import(clientProjectPath, serverFilePath);
}

void CWxLegacyProjectImporter::Log(const std::string& text) { m_Host.AppendLogLine(text); }
