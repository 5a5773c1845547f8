#pragma once
// The version-1 importer that the design environment installs (SetLegacyProjectImporter): each
// import makes one CLegacyProjectImporter over the document its source gives and the windows'
// host; with none there is nothing to import into.
#include "import_v1/ui/wx_legacy_import_host.h"
#include "foundation/legacy_importer_hooks.h"

#include <functional>

class CDesignDoc;

class CWxLegacyProjectImporter final : public ILegacyProjectImporter {
public:
    // The open document, or null while there is none.
    using DocumentSource = std::function<CDesignDoc*()>;

    explicit CWxLegacyProjectImporter(DocumentSource document) : m_Document(std::move(document)) {}

    int Import(const std::string& clientProjectPath, const std::string& serverFilePath) override;
    int GetLostTextCount() const override { return m_nLostTexts; }
    void Log(const std::string& text) override;

private:
    DocumentSource m_Document;
    int m_nLostTexts = 0;
    CWxLegacyImportHost m_Host;
};
