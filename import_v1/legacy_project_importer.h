#pragma once
// Turns a version-1.0 project (client project ".rvp" or ".raz" and server file ".uif") into the
// open document and saves it as a new project. Each step writes a line to the host's log;
// failures are numbered errors that end the import with a result code.
#include "import_v1/client_project_file.h"
#include "import_v1/legacy_import_host.h"
#include "import_v1/server_data_file.h"
#include "project/legacy_importer_hooks.h"

#include <cstdint>
#include <string>

class CDesignDoc;
class CQMEvent;

class CLegacyProjectImporter : public ILegacyProjectImporter {
public:
    // Result codes besides those of ILegacyProjectImporter.
    static constexpr int kOutOfMemory = 2;
    static constexpr int kOpenFailed = 10;
    static constexpr int kReadFailed = 11;
    static constexpr int kLibraryMissing = 20;
    static constexpr int kExportMissing = 21;
    static constexpr int kBadPassword = 30;
    static constexpr int kNoSuchScript = 100;
    // Warnings.
    static constexpr int kBadPointer = 1001;
    static constexpr int kUnknownServerType = 1002;

    CLegacyProjectImporter(CDesignDoc& doc, ILegacyImportHost& host);

    int Import(const std::string& clientProjectPath, const std::string& serverFilePath) override;
    void Log(const std::string& text) override;
    void LogError(const std::string& text, int number);
    void LogWarning(const std::string& text, int number);

    int ReadClientProject(const std::string& path);
    int ReadServerFile(const std::string& path, bool passwordProtected, const std::string& password);
    int DescrambleServerFile(const std::string& source, const std::string& target,
                             const std::string& key);
    int ImportProjectData(const std::string& serverFilePath);
    int SetProjectScript(const std::string& eventName, const std::string& script);
    int AppendProjectScript(const std::string& eventName, const std::string& text);

    // The converter library: "Data/Converter/rv1imp.so" in the program's folder, or the one the
    // build made when the program runs from its build tree.
    std::string GetConverterLibraryPath() const;
    void SetConverterLibraryPath(const std::string& path) { m_strConverterLibrary = path; }

    v1::CClientProjectFile m_client;
    v1::CServerDataFile m_server;

private:
    int RunSteps(const CLegacyImportChoice& choice, const std::string& serverFilePath);
    int ExtractDataFile(const std::string& container, const std::string& folder);
    int ReadDataFile(const std::string& path);
    int CheckPassword(bool passwordProtected, const std::string& password);
    std::string GetServerShortName(const std::string& serverFilePath) const;
    CQMEvent* FindEvent(const std::string& name) const;

    CDesignDoc& m_doc;
    ILegacyImportHost& m_host;
    std::string m_strConverterLibrary;
};
