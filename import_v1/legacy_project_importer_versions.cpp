// Versions of a version-1.0 server file: the server script tests them in list order and runs the
// script of the one found, each version's actions converted into a server script of its own.
#include "foundation/lua_string.h"
#include "import_v1/legacy_project_importer.h"
#include "import_v1/lua_comment.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"

namespace {

// Action type numbers that steer ConvertVersionActions: the first ends the action list, the other
// four only move the indentation.
constexpr uint32_t kLatestVersion = 0;
constexpr uint32_t kIf = 100;
constexpr uint32_t kEndIf = 101;
constexpr uint32_t kWhile = 102;
constexpr uint32_t kEndWhile = 103;

std::string ShowScreen(const char* name)
{
    return std::string("Screen.Show(") + QuoteLuaString(name) + ");";
}

} // namespace

// Appends to m_script without clearing it, so text left there by an earlier step would end up at
// the top of the server script. The order matters: global variables, one test block per version,
// then the dispatch that reads what the blocks have set.
int CLegacyProjectImporter::ImportVersions()
{
    Log("Importing versions...");
    // The screen lists must be set before AddFailureScreens, which returns without doing anything
    // while the pointer is null.
    m_converter.m_pScreenLists = &m_doc.ScreenLists();
    m_converter.AddFailureScreens();
    for (const char* line : {"--Initialize global variables", "g_NewVersion = false;",
                             "g_VersionScript = \"\";", "g_Continue = true;", ""})
        m_script.AddLine(line, m_nIndent);
    int result = kImported;
    // A result other than kImported ends the loop, but the dispatch and the script are still
    // written for the versions handled so far, and that result is returned.
    for (const auto& version : m_server.m_lstVersions)
        if ((result = ImportVersion(version.get())) != kImported)
            break;
    AddDispatch();
    SetProjectScript("Server Script", m_script.m_strText);
    return result;
}

// Writes the part that acts on the two flags. A matching older version leaves g_NewVersion true
// and its script runs. A matching latest version leaves both flags false, which leads to the final
// else if there is one. With no match g_Continue is still true and the error branch runs.
void CLegacyProjectImporter::AddDispatch()
{
    m_script.AddLine("", 0);
    m_script.AddLine("--If there is a new version available proceed with the update", 0);
    m_script.AddLine("if (g_NewVersion) then", 0);
    int run = 1;
    if (m_bHasUpdateAvailable) {
        m_script.AddLine("local Result = Screen.Show(\"Update Required\");", 1);
        m_script.AddLine("if Result ~= SR_FAIL then", 1);
        // With the "Update Required" prompt, the run lines sit one level deeper, inside the test
        // of its result.
        run = 2;
    }
    m_script.AddLine("Ravolin.RunScript(g_VersionScript);", run);
    if (m_bHasUpdateFinished)
        m_script.AddLine(ShowScreen("Update Finished"), run);
    // This else belongs to the test of the prompt's result, and Result is the local declared with
    // the prompt, so the failure screen needs the prompt as well as its own flag.
    if (m_bHasUpdateAvailable && m_bHasUpdateFailed) {
        m_script.AddLine("else", 1);
        m_script.AddLine("Result = Screen.Show(\"Update Failed\");", 2);
    }
    if (m_bHasUpdateAvailable)
        m_script.AddLine("end", 1);
    m_script.AddLine("elseif (g_Continue) then", 0);
    m_script.AddLine("--Error: no version found!", 1);
    m_script.AddLine("SessionVar.Set(\"%ErrorMessage%\",\"%ProductName% is not properly installed on "
                     "your system\\r\\nand cannot be updated at this time.\\r\\n\\r\\nPlease contact "
                     "%CompanyName% for more help.\");",
                     1);
    // No flag guards this line, unlike the other screens: ImportVersions calls AddFailureScreens,
    // which sees to the list of this name, before the script is built.
    m_script.AddLine(ShowScreen("Update Actions Failed"), 1);
    if (m_bHasAlreadyUpdated) {
        m_script.AddLine("else", 0);
        m_script.AddLine(ShowScreen("Update Not Required"), 1);
    }
    m_script.AddLine("end", 0);
}

int CLegacyProjectImporter::ImportVersion(const v1::CVersionData* version)
{
    if (!version)
        return kImported;
    m_script.AddLine(MakeLuaComment(version->m_strVersion), 0);
    // Testing g_Continue in every block makes the first matching version win, because a matching
    // block sets it to false and the blocks after it are then skipped.
    m_script.AddLine("if ((g_Continue) and " + m_converter.ConvertVersionTests(version) + ") then",
                     m_nIndent);
    ++m_nIndent;
    bool latest = false;
    std::string actions = ConvertVersionActions(*version, latest);
    // The name that AppendServerScript returns is used both for storing the text and for
    // g_VersionScript, so the dispatch runs the script that was filled here.
    std::string scriptName = AddVersionScript(version->m_strVersion);
    SetProjectScript(scriptName, latest ? "-- This is the latest version" : actions);
    // Set inside the version's block, which runs before the dispatch, so the size is already in
    // place when the dispatch shows its first screen.
    m_script.AddLine("SessionVar.Set(\"%UpdateSize%\"," + QuoteLuaString(version->m_strUpdateSize) + ");",
                     m_nIndent);
    if (latest) {
        m_script.AddLine("--This is the latest version", m_nIndent);
        m_script.AddLine("g_NewVersion = false;", m_nIndent);
    } else {
        m_script.AddLine("g_NewVersion = true;", m_nIndent);
    }
    // Cleared for the latest version too; otherwise the dispatch would take an up-to-date
    // installation for one that was not found.
    m_script.AddLine("g_Continue = false;", m_nIndent);
    m_script.AddLine("g_VersionScript = " + QuoteLuaString(scriptName) + ";", m_nIndent);
    --m_nIndent;
    m_script.AddLine("end", m_nIndent);
    return kImported;
}

// The actions up to the first "Latest Version" one, one tab per open IF or WHILE.
std::string CLegacyProjectImporter::ConvertVersionActions(const v1::CVersionData& version,
                                                          bool& latest)
{
    CScriptTextBuilder script;
    int32_t level = 0;
    for (const auto& action : version.m_lstActions) {
        // A null action gets a number that matches none of the four block types or the latest one,
        // so it changes neither the indentation nor the end of the loop.
        uint32_t type = action ? action->m_nType : ~0u;
        // The level drops before a closing line is added and rises after an opening one, so both
        // line up. IF, a step and END IF come out at levels 0, 1 and 0.
        if (type == kEndIf || type == kEndWhile)
            --level;
        script.AddLine(m_converter.ConvertAction(action.get()), level);
        if (type == kIf || type == kWhile)
            ++level;
        if (type == kLatestVersion) {
            // The flag is only ever raised here, so the caller has to pass it in as false. Actions
            // after this one are not converted, and ImportVersion replaces the text gathered so
            // far by a comment.
            latest = true;
            break;
        }
    }
    return script.m_strText;
}

std::string CLegacyProjectImporter::AddVersionScript(const std::string& name)
{
    return m_doc.Scripts().AppendServerScript(name);
}
