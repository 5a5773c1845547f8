#pragma once
// The version-1 importer that the design environment installs (SetLegacyProjectImporter): each
// import makes one CLegacyProjectImporter over the open document and the windows' host.
#include "import_v1/ui/wx_legacy_import_host.h"
#include "shell/legacy_importer_hooks.h"

class CWxLegacyProjectImporter final : public ILegacyProjectImporter {
public:
    int Import(const std::string& clientProjectPath, const std::string& serverFilePath) override;
    void Log(const std::string& text) override;

private:
    CWxLegacyImportHost m_Host;
};
