#pragma once
// Turns a version-1.0 project (client project ".rvp" or ".raz" and server file ".uif") into the
// open document and saves it as a new project. Each step writes a line to the host's log;
// failures are numbered errors that end the import with a result code.
//
// Import reads and converts into a document of its own, where the host runs the steps (a worker
// in the windows); the open document, which the windows go on showing meanwhile, takes the result
// only afterwards, on the caller's thread. The step operations work on the document given to the
// constructor.
#include "import_v1/built_in_variable_map.h"
#include "import_v1/client_project_file.h"
#include "import_v1/legacy_action_converter.h"
#include "import_v1/legacy_import_host.h"
#include "import_v1/script_text_builder.h"
#include "import_v1/server_data_file.h"
#include "foundation/legacy_importer_hooks.h"

#include <cstdint>
#include <string>
#include <vector>

class CDesignDoc;
class CPreferences;
class CQMEvent;
class CVYXLanguageMap;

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
    static constexpr int kLanguageChanged = 1005;
    static constexpr int kRenamedVariable = 1006;
    static constexpr int kScriptDoesNotCompile = 1007;
    static constexpr int kDriveOutputFolder = 1008;
    static constexpr int kLanguageDropped = 1009;
    static constexpr int kTextLostCharacters = 1010;
    static constexpr int kNoMessagesFile = 1011;
    static constexpr int kFileNameLostCharacters = 1012;
    static constexpr int kLogNotWritten = 1013;

    CLegacyProjectImporter(CDesignDoc& doc, ILegacyImportHost& host);

    int Import(const std::string& clientProjectPath, const std::string& serverFilePath) override;
    int GetLostTextCount() const override { return m_nLostTexts; }
    void Log(const std::string& text) override;
    void LogError(const std::string& text, int number);
    // Whether the program is ending, so that the import stops; logged once it is.
    bool IsInterrupted();
    void LogWarning(const std::string& text, int number);

    int ReadClientProject(const std::string& path);
    int ReadServerFile(const std::string& path, bool passwordProtected, const std::string& password);
    int DescrambleServerFile(const std::string& source, const std::string& target,
                             const std::string& key);
    int ImportProjectData(const std::string& serverFilePath);
    // Every script the import wrote is compiled (never run); one that does not compile is a
    // warning naming it and its line, so the author finds it before a build stops at it.
    void CheckGeneratedScripts();
    int ImportClientData();

    // Variables: every variable the project writes is registered before anything is converted,
    // as a session variable or as a Lua global.
    void RegisterVariables();
    int ImportSessionVariables();
    int ImportCustomVariables();
    bool IsSessionVariable(const std::string& name) const;
    // "%Name%" and "Name" both give the Lua global "_Name"; characters a Lua name cannot hold
    // are changed (MakeLuaGlobalName), which registering the variable warns about.
    static std::string MakeLuaVariableName(const std::string& name);

    // Update servers.
    int ImportUpdateServers();
    int ImportUpdateServer(const v1::CServerConfigLocation* location);

    // Versions and the server script.
    int ImportVersions();
    int ImportVersion(const v1::CVersionData* version);
    std::string AddVersionScript(const std::string& name);

    // Each text of the project information, the screens, messages, variables, update servers,
    // versions, version tests and actions that lost characters on its way into the ANSI code page
    // (Windows-1252) is a warning naming it by where it is; m_nLostTexts counts them.
    void ReportLostCharacters();
    // The line that ends an import whose texts lost characters: how many did.
    static std::string LostTextsText(int lostTexts);

    // Languages and the client script.
    int ImportLanguages();
    int ImportScreens();
    int ImportClientScript();

    int SetProjectScript(const std::string& eventName, const std::string& script);
    int AppendProjectScript(const std::string& eventName, const std::string& text);

    // The converter library: "Data/Converter/rv1imp.so" in the program's folder, or the one the
    // build made when the program runs from its build tree.
    std::string GetConverterLibraryPath() const;
    void SetConverterLibraryPath(const std::string& path) { m_strConverterLibrary = path; }

    v1::CClientProjectFile m_client;
    v1::CServerDataFile m_server;
    CScriptTextBuilder m_script;
    int32_t m_nIndent = 0;
    // Set by the screen conversion when it places the standard screen of that name.
    uint32_t m_bHasWelcome = 0;
    uint32_t m_bHasCheckForUpdate = 0;
    uint32_t m_bHasUpdateAvailable = 0;
    uint32_t m_bHasAlreadyUpdated = 0;
    uint32_t m_bHasUpdateFinished = 0;
    uint32_t m_bHasUpdateFailed = 0;
    CLegacyActionConverter m_converter;
    CBuiltInVariableMap m_builtIns;

private:
    // The steps into a document apart, then that document into m_doc.
    int ImportIntoOwnDocument(const CLegacyImportChoice& choice, const std::string& serverFilePath);
    int RunSteps(const CLegacyImportChoice& choice, const std::string& serverFilePath);
    // container: the descrambled copy of serverFile, which the messages name.
    int ExtractDataFile(const std::string& container, const std::string& folder,
                        const std::string& serverFile);
    int ReadDataFile(const std::string& path);
    int CheckPassword(bool passwordProtected, const std::string& password);
    std::string GetServerShortName(const std::string& serverFilePath) const;
    CQMEvent* FindEvent(const std::string& name) const;
    void PrepareConverter();
    void RegisterVariable(const v1::CAction* action);
    std::string ConvertCustomVariable(const v1::CAction& action);
    std::string ConvertVersionActions(const v1::CVersionData& version, bool& latest);
    void AddDispatch();
    void UseProgramDefaultLanguage();
    void ForceOneDefaultLanguage();
    // A build needs the default language's messages file; one not installed is made in the user's
    // languages folder, and one that cannot be made is a warning.
    void CheckDefaultMessagesFile();
    // Writes a messages file for the default language into the user's languages folder; false
    // when none could be made.
    bool MakeDefaultMessagesFile(CVYXLanguageMap& language);
    const v1::CLanguage* FindClientLanguage(int32_t primary) const;
    // A file name that lost characters holds "?", which a build refuses.
    void CheckFileName(const std::string& what, const std::string& name);
    // The lines of this import go beside the saved project, as "<name> import log.txt".
    static std::string LogFilePath(const std::string& projectPath);
    void WriteLogFile(const std::string& path);
    void AddServerFileFetch(int32_t base);

    // One warning for each text of the record that lost characters, named by where it is.
    void WarnLostCharacters(const std::string& where, const v1::STextLoss& loss);
    // "Japanese (code page 932)": the language's name, or its id when not installed.
    std::string LanguageText(uint32_t languageId) const;

    CDesignDoc& m_doc;
    ILegacyImportHost& m_host;
    int m_nLostTexts = 0;
    std::vector<std::string> m_aLogLines;
    // The environment's preferences (temporary folder, default language): the open document's,
    // read only, also while the steps fill a document of their own.
    const CPreferences* m_pPreferences;
    std::string m_strConverterLibrary;
};
