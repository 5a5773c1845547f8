/*
 * Asks the source for the document at each import and keeps only the lost-text count of the
 * importer that did the work.
 */
#include "import_v1/ui/wx_legacy_project_importer.h"

#include "import_v1/legacy_project_importer.h"
#include "project/design_doc.h"

int CWxLegacyProjectImporter::Import(const std::string& clientProjectPath,
                                     const std::string& serverFilePath)
{
    // Reset first, so that an import without a document does not report the previous count.
    m_nLostTexts = 0;
    CDesignDoc* doc = m_Document ? m_Document() : nullptr;
    if (!doc)
        return kNothingChanged;
    CLegacyProjectImporter importer(*doc, m_Host);
    const int result = importer.Import(clientProjectPath, serverFilePath);
    m_nLostTexts = importer.GetLostTextCount();
    return result;
}

void CWxLegacyProjectImporter::Log(const std::string& text) { m_Host.AppendLogLine(text); }
