/*
 * Runs the tests that must pass before a build starts and logs what they find. They go from cheap
 * to costly: settings, theme, folder, names and programs first, the scripts last. Each check
 * returns 0 or the code of an error, and PreBuildChecks stops at the first code that is not 0 and
 * returns it. Warnings, such as the one for no servers, do not change the result.
 */
#include "builder/pre_build_checks.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "builder/file_name_rule.h"
#include "builder/global_include_reader.h"
#include "builder/script_syntax_checker.h"
#include "platform/ansi_text.h"
#include "foundation/create_folder_tree.h"
#include "foundation/file_exists.h"
#include "foundation/native_path.h"
#include "project/client_data.h"
#include "project/rv_build_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"
#include "screens/screen_document.h"
#include "screens/qm_event.h"
#include "screens/theme_list.h"

#include <filesystem>
#include <system_error>

namespace {

bool HasInvalidChars(const std::string& name)
{
    // This is the rule COutputSettingsCheck applies too, so both places agree on which names are
    // allowed.
    return !CFileNameRule::IsAcceptable(name);
}

} // namespace

CPreBuildChecks::CPreBuildChecks(IBuildLog& log, const CBuildContent& content,
                                 IScreenDocument& document, const CActionTemplateList* catalogue)
    : m_log(log), m_content(content), m_document(document), m_pCatalogue(catalogue)
{
}

int32_t CPreBuildChecks::PreBuildChecks(const CRVBuildData* buildData)
{
    m_log.LogLine("Performing pre-build checks...");
    // Must stay ahead of the checks below, which read through the pointer.
    if (!buildData) {
        m_log.AddError(IBuildLog::kNoBuildSettings, "Invalid Pointer.");
        return IBuildLog::kNoBuildSettings;
    }
    // Only a warning: there is no return here, so a project without servers can go on.
    if (m_content.m_ClientData.m_aServerFileLocations.empty())
        m_log.AddWarning(kWarningNoServers, "No Ravolin Servers have been configured.");
    // The declaration inside the if works as the test: any code other than 0 stops the checks and
    // is passed on unchanged.
    if (int32_t result = CheckProjectTheme())
        return result;
    if (int32_t result = CheckOutputFolder(buildData->m_strCliFolder))
        return result;
    if (int32_t result = CheckFileNames(*buildData))
        return result;
    if (int32_t result = CheckProgram(buildData->m_strPreBuildProg, kPreBuildProgramMissing,
                                      "Run before build program"))
        return result;
    if (int32_t result = CheckProgram(buildData->m_strPostBuildProg, kPostBuildProgramMissing,
                                      "Run after build program"))
        return result;
    // Tested before the scripts, so a project without languages is refused without any script
    // being parsed.
    if (m_content.m_aProjectLanguages.empty()) {
        m_log.AddError(kNoLanguages, "There are no language files included in the project.");
        return kNoLanguages;
    }
    return CheckScripts();
}

int32_t CPreBuildChecks::CheckProjectTheme()
{
    const std::string name = m_document.GetProjectThemeName();
    const CThemeList* themes = m_document.GetThemeList();
    // A document without a theme list is treated like one whose list lacks the name. This error
    // and the missing theme file below share one code, and only the message tells them apart.
    const CVYXThemeData* theme = themes ? themes->FindTheme(name) : nullptr;
    if (!theme) {
        m_log.AddError(kProjectThemeError, "The Project theme \"" + name + "\" does not exist.");
        return kProjectThemeError;
    }
    if (!FileExists(theme->m_strFilePath)) {
        // "thespecified" is the product's own text.
        m_log.AddError(kProjectThemeError, "The Project theme \"" + name +
                                               "\" does not exist in thespecified location \"" +
                                               theme->m_strFilePath + "\".");
        return kProjectThemeError;
    }
    return 0;
}

int32_t CPreBuildChecks::CheckOutputFolder(const std::string& folder)
{
    if (folder.empty()) {
        m_log.AddError(kOutputFolderError, "Output folder cannot be empty.");
        return kOutputFolderError;
    }
    // This check has a side effect: a missing folder is created here, and it remains even if a
    // later check stops the build. An existing folder is left alone.
    if (!FolderExists(ToNativePath(folder)) && !CreateFolderTree(folder)) {
        m_log.AddError(kOutputFolderError,
                       "Output folder does not exist and cannot be created: " + folder);
        return kOutputFolderError;
    }
    return 0;
}

int32_t CPreBuildChecks::CheckFileNames(const CRVBuildData& buildData)
{
    // A bad client name is remembered rather than returned at once, so that the server name is
    // tested too and both errors reach the log in one run. If both are bad, the server's code is
    // returned; if only the client's is, the last line returns kClientFileNameError.
    int32_t clientResult = 0;
    if (buildData.m_strCliFilename.empty()) {
        m_log.AddError(kClientFileNameError, "Client file name cannot be empty.");
        clientResult = kClientFileNameError;
    } else if (HasInvalidChars(buildData.m_strCliFilename)) {
        m_log.AddError(kClientFileNameError, "Client file name contains invalid characters.");
        clientResult = kClientFileNameError;
    }
    if (buildData.m_strSvrShortName.empty()) {
        m_log.AddError(kServerFileNameError, "Server file name cannot be empty.");
        return kServerFileNameError;
    }
    if (HasInvalidChars(buildData.m_strSvrShortName)) {
        m_log.AddError(kServerFileNameError, "Server file name contains invalid characters.");
        return kServerFileNameError;
    }
    return clientResult;
}

int32_t CPreBuildChecks::CheckProgram(const std::string& path, int32_t code,
                                      const std::string& what)
{
    // An empty path means that no program is set, which is allowed. The caller gives the code and
    // the words, so the programs before and after the build share this test but are told apart in
    // the log.
    if (path.empty() || FileExists(ToNativePath(path)))
        return 0;
    m_log.AddError(code, what + " \"" + DisplayPath(path) + "\" does not exist.");
    return code;
}

int32_t CPreBuildChecks::CheckScripts()
{
    const CClientData& client = m_content.m_ClientData;
    const CServerFileData& server = m_content.m_ServerData;
    // One checker serves the whole run, because it collects names first and uses them afterwards.
    // All AddDefinedNames calls must come before the first syntax check, or a script could be
    // judged without names that a later source defines.
    CScriptSyntaxChecker checker(m_log, m_pCatalogue);
    checker.AddDefinedNames(client);
    checker.AddDefinedNames(server);
    // Tables of the global include scripts are the project's too; one that does not load is
    // reported when the build includes it.
    const std::string programFolder = m_document.GetProgramFolder();
    for (const auto& include : m_content.m_IncludeList.GetFiles()) {
        checker.AddDefinedNames(CGlobalIncludeReader::Read(m_content.m_IncludeList, include->m_strFilename,
                                                           m_content.m_strProjectFolder, programFolder)
                                    .text);
    }
    // The client scripts are checked without pumping messages or asking for a cancel.
    for (const auto& script : client.m_aScripts) {
        if (!script)
            continue;
        // Only the script with this name, in any letter case, gives a warning when empty; other
        // client scripts may be empty without remark.
        bool warnIfEmpty = AnsiEqualNoCase(script->m_strName, CClientData::kClientScriptName);
        // Each client script is checked alone, and the first failure returns before any server
        // script or screen is looked at.
        if (int32_t result = checker.CheckScriptSyntax(
                script->m_strScript,
                CScriptSyntaxChecker::MakeLocation("Client Scripts", script->m_strName),
                warnIfEmpty))
            return result;
    }
    // From here a failure is carried in result instead of returned. Both loops below test it in
    // their conditions, so an error in the server scripts skips all screen lists, and one in a
    // client list skips the remaining client lists and the server's.
    int32_t result = checker.CheckEventScripts(&server.m_aScripts, "Server Scripts", true);
    for (size_t i = 0; i < client.m_aScreenLists.size() && result == 0; ++i) {
        const CScreenListData* list = client.m_aScreenLists[i].get();
        // Null entries are skipped and leave result at 0, so the loop moves on to the next list.
        if (list)
            result = checker.CheckScreenListScripts(&list->m_aScreens, list->m_strName);
    }
    for (size_t i = 0; i < server.m_aScreenLists.size() && result == 0; ++i) {
        const CScreenListData* list = server.m_aScreenLists[i].get();
        if (list)
            result = checker.CheckScreenListScripts(&list->m_aScreens, list->m_strName);
    }
    return result;
}
