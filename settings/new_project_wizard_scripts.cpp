// Script generation: the template's "Client Script" and "Server Script" get snippets in place of
// their markers and the answers in place of their tokens. Every answer that lands inside a Lua
// string goes through the one Lua string escape, so no answer can end the string or start a line.
#include "settings/new_project_wizard.h"

#include "foundation/lua_string.h"
#include "foundation/native_path.h"
#include "foundation/string_helper.h"
#include "foundation/text_file.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"
#include "settings/registry_main_key_names.h"
#include "settings/project_wizard_navigator.h"

#include <filesystem>

namespace {

// The markers are Lua comments, so one that no step replaces has no effect when the script runs. A
// replaced marker goes with its leading dashes, and the snippet's first line becomes live code.
constexpr const char* kVarsMarker = "-- <<QM_INSERT_VERSION_DETECTION_VARS>>";
constexpr const char* kDetectionMarker = "-- <<QM_INSERT_VERSION_DETECTION_SCRIPT>>";
constexpr const char* kOnErrorMarker = "-- <<QM_INSERT_VERSION_DETECT_ON_ERROR>>";
constexpr const char* kComparisonMarker = "-- <<QM_INSERT_VERSION_COMPARISON>>";
constexpr const char* kDownloadVarsMarker = "-- <<QM_INSERT_DOWNLOAD_VARS>>";
constexpr const char* kDownloadScriptMarker = "-- <<QM_INSERT_DOWNLOAD_SCRIPT>>";
constexpr const char* kDownloadList = "Download Patch";

// Gives a Lua boolean literal. An answer counts as true for any nonzero number, so 2 gives "true"
// as 1 does.
std::string Flag(int32_t value) { return value ? "true" : "false"; }

// The target value as Lua code: a CRC target is a bare number only when it is one (the target
// page refuses anything else; a remembered or edited value may still differ), otherwise a string.
void ReplaceTargetValue(std::string* script, bool bCRC, const std::string& value)
{
    if (bCRC && CProjectWizardNavigator::IsCRCValue(value))
        CNewProjectWizard::ReplaceToken(script, "__QM_INSERT_TARGET_VALUE__", value);
    else
        CNewProjectWizard::ReplaceTokenEscaped(script, "__QM_INSERT_TARGET_VALUE__", value, true);
}

} // namespace

// The leading :: picks the free function of lua_string.h. Without it the name would find this
// member again and the call would recurse without end.
std::string CNewProjectWizard::EscapeLuaString(const std::string& text) { return ::EscapeLuaString(text); }

std::string CNewProjectWizard::ReadSnippetFile(const std::string& path)
{
    // With the error code a failed check counts as "not a file" instead of throwing. A folder of
    // that name also gives empty text.
    std::error_code ec;
    std::filesystem::path native = ToNativePath(path);
    if (!std::filesystem::is_regular_file(native, ec))
        return {};
    CTextFile file;
    file.Load(native);
    return file.GetText();
}

std::string* CNewProjectWizard::FindScriptText(const std::string& name)
{
    // The pointer leads into the document's own script, so a replacement made through it changes
    // the project at once. Use it straight away and look it up again after the document or its
    // scripts change. No document and no such script both give null, which ReplaceToken and
    // InsertSnippet accept.
    CDesignDoc* doc = FindDocument();
    CQMEvent* script = doc ? doc->Scripts().FindScript(name) : nullptr;
    return script ? &script->m_strScript.Edit() : nullptr;
}

void CNewProjectWizard::ReplaceToken(std::string* script, const std::string& search, const std::string& value)
{
    // A null script is passed over, so callers can run their replacements without checking the
    // lookup first.
    if (script)
        CStringHelper::ReplaceInPlace(*script, search, value, false);
}

void CNewProjectWizard::ReplaceTokenEscaped(std::string* script, const std::string& token,
                                            const std::string& value, bool bQuote)
{
    // Pass false where the token already stands between quotes in the Lua text, and true where it
    // stands bare and the value has to bring its own quotes.
    ReplaceToken(script, token, bQuote ? QuoteLuaString(value) : EscapeLuaString(value));
}

// Puts a snippet's text where the marker stands. Tokens inside the snippet exist in the script
// only afterwards, so the generators insert first and replace tokens second. A missing snippet
// file reads as empty text, and the marker then simply disappears.
void CNewProjectWizard::InsertSnippet(std::string* script, const std::string& folder, const std::string& marker,
                                      const std::string& snippet)
{
    if (!script)
        return;
    std::filesystem::path path = ResolvePathNoCase(ToNativePath(folder), snippet);
    ReplaceToken(script, marker, ReadSnippetFile(path.string()));
}

// Fills the download part of "Server Script": the variables snippet of the chosen method, then the
// screens or the script snippet that the interface type needs, and last the tokens those snippets
// brought in. It needs an open document, since the snippet folder and the screen lists are read
// from it directly.
void CNewProjectWizard::GenerateDownloadScript(const CProjectWizardAnswers& a)
{
    struct SMethod {
        const char* name;
        const char* removed[2];
    };
    // Indexed by the download method: 0 and 1 are web downloads, 2 is FTP, 3 is a LAN path. The
    // row order must match the method tests further down. removed names the two screens that
    // belong to the other methods.
    static const SMethod kMethods[] = {
        {"HTTP", {"Download File (FTP)", "Download File (LAN)"}},
        {"HTTP", {"Download File (FTP)", "Download File (LAN)"}},
        {"FTP", {"Download File (LAN)", "Download File (HTTP)"}},
        {"LAN", {"Download File (FTP)", "Download File (HTTP)"}},
    };
    // A remembered number outside the table leaves the script and the screens as they were.
    if (a.m_nPatchDownloadMethod < 0 || a.m_nPatchDownloadMethod > 3)
        return;
    const SMethod& method = kMethods[a.m_nPatchDownloadMethod];
    const std::string& folder = Document().Environment().Folders().m_strProjectWizardFolder;
    const std::string name = method.name;
    std::string* script = FindScriptText("Server Script");
    // The file name is built from the row, so methods 0 and 1 both read
    // "DownloadFromHTTP_vars.lua" and method 3 reads "DownloadFromLAN_vars.lua".
    InsertSnippet(script, folder, kDownloadVarsMarker, "DownloadFrom" + name + "_vars.lua");
    switch (a.m_nInterfaceType) {
    // With this interface type the screens do the download, so no script snippet goes in. Method
    // 2, for example, takes the LAN and HTTP screens out of "Download Patch" and leaves the FTP
    // one.
    case 0:
        for (const char* screen : method.removed)
            Document().ScreenLists().RemoveScreen(kDownloadList, screen);
        break;
    case 1:
        InsertSnippet(script, folder, kDownloadScriptMarker, "DownloadFrom" + name + "_dialog.lua");
        break;
    case 2:
        InsertSnippet(script, folder, kDownloadScriptMarker, "DownloadFrom" + name + "_silent.lua");
        break;
    default:
        return;
    }
    if (a.m_nPatchDownloadMethod <= 1) {
        // Text answers are escaped but get no quotes here, so the snippet must hold the quotes
        // around these tokens. Numbers and flags go in as bare Lua literals.
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_SOURCE_URL__", a.m_strWebPatchURL, false);
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_TIMEOUT__", std::to_string(a.m_nWebPatchTimeout));
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_PORT__", std::to_string(a.m_nWebPatchPort));
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_USE_AUTH__", Flag(a.m_bWebPatchUseAuth));
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_USERNAME__", a.m_strWebPatchUserName, false);
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_PASSWORD__", a.m_strWebPatchPassword, false);
        // This flag is what separates method 1 from method 0; the snippets and the answers used
        // are the same.
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_USE_HTTPS__", Flag(a.m_nPatchDownloadMethod == 1));
        // Goes in as a bare Lua name, not as a string.
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_TRANSFER_TYPE__", "MODE_BINARY");
    } else if (a.m_nPatchDownloadMethod == 2) {
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_SOURCE_ADDRESS__", a.m_strFTPPatchAddress, false);
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_TIMEOUT__", std::to_string(a.m_nFTPPatchTimeout));
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_PORT__", std::to_string(a.m_nFTPPatchPort));
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_USERNAME__", a.m_strFTPPatchUserName, false);
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_PASSWORD__", a.m_strFTPPatchPassword, false);
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_USE_PASSIVE_MODE__", Flag(a.m_bFTPPatchUsePassiveMode));
        ReplaceToken(script, "__QM_INSERT_DOWNLOAD_TRANSFER_TYPE__", "MODE_BINARY");
    } else {
        // The LAN method takes its source from a path alone, with no port, timeout or login to
        // fill in.
        ReplaceTokenEscaped(script, "__QM_INSERT_DOWNLOAD_SOURCE_PATH__", a.m_strLocalPatchFilePath, false);
    }
    // The tokens from here on concern running the downloaded patch and are shared by the four
    // methods.
    ReplaceTokenEscaped(script, "__QM_INSERT_DESTINATION_PATH__", a.m_strPatchFullPath, false);
    ReplaceToken(script, "__QM_INSERT_WAIT_FOR_RETURN__", Flag(a.m_bPatchWaitForReturn));
    ReplaceToken(script, "__QM_INSERT_CHECK_RETURN_CODE__", Flag(a.m_bPatchUseReturnCode));
    // Written even when the check is off, so that no raw token is left in the Lua code; the flag
    // above tells the script whether to compare.
    ReplaceToken(script, "__QM_INSERT_RETURN_CODE__", std::to_string(a.m_nReturnCode));
    ReplaceTokenEscaped(script, "__QM_INSERT_COMMAND_LINE_ARGS__", a.m_strPatchCommandLineArgs, false);
}

void CNewProjectWizard::GenerateClientScript(const CProjectWizardAnswers& a)
{
    // Interface type 2 and unknown types leave "Client Script" untouched.
    if (a.m_nInterfaceType != 0 && a.m_nInterfaceType != 1)
        return;
    ReplaceToken(FindScriptText("Client Script"), "__QM_INSERT_SILENT_UNTIL_AVAILABLE__",
                 Flag(a.m_bSilentUntilUpdateAvailable));
}

// Fills the version check of "Server Script". The error snippet is chosen before anything is
// inserted, so an unknown interface type leaves the text unchanged. The version method then
// decides which snippets go in and which answers fill their tokens.
void CNewProjectWizard::GenerateServerScript(const CProjectWizardAnswers& a)
{
    std::string* script = FindScriptText("Server Script");
    if (!script)
        return;
    std::string onError;
    switch (a.m_nInterfaceType) {
    case 0:
        // The silent-until-available answer matters for this interface type alone; the dialog and
        // silent types have one error snippet each.
        onError = a.m_bSilentUntilUpdateAvailable ? "VerDetect_OnError_wizard_silent_until_available.lua"
                                                  : "VerDetect_OnError_wizard.lua";
        break;
    case 1:
        onError = "VerDetect_OnError_dialog.lua";
        break;
    case 2:
        onError = "VerDetect_OnError_silent.lua";
        break;
    default:
        return;
    }
    const std::string& folder = Document().Environment().Folders().m_strProjectWizardFolder;
    // Method 0 reads the installed version from the registry, 1 from a file, 2 from an INI file,
    // and 3 leaves the detection to a script snippet.
    switch (a.m_nVersionIdMethod) {
    case 0: {
        InsertSnippet(script, folder, kVarsMarker, "VerDetect_ByReg_vars.lua");
        InsertSnippet(script, folder, kDetectionMarker, "VerDetect_ByReg.lua");
        InsertSnippet(script, folder, kOnErrorMarker, onError);
        // Runs after the detection snippet is in, so the comparison marker is found whether it
        // stands in the template or in that snippet.
        InsertVersionComparison(script, folder, a.m_nRegValueType, a);
        // An index outside the list names no key; nil keeps the script valid and the read fails.
        std::string mainKey = CRegistryMainKeyNames::GetMainKeyName(a.m_nRegMainKey);
        ReplaceToken(script, "__QM_INSERT_VER_REG_MAIN_KEY__", mainKey.empty() ? "nil" : mainKey);
        ReplaceTokenEscaped(script, "__QM_INSERT_VER_REG_SUB_KEY__", a.m_strRegSubKey, false);
        ReplaceTokenEscaped(script, "__QM_INSERT_VER_REG_VALUE_NAME__", a.m_strRegValueName, false);
        break;
    }
    case 1:
        InsertSnippet(script, folder, kVarsMarker, "VerDetect_ByFile_vars.lua");
        // No separate comparison step follows here: this call picks the detection snippet by value
        // type and fills in the target as well.
        InsertFileVersionDetection(script, folder, a.m_nFileValueType, a);
        InsertSnippet(script, folder, kOnErrorMarker, onError);
        ReplaceTokenEscaped(script, "__QM_INSERT_VER_FILE_PATH__", a.m_strFilePath, false);
        break;
    case 2:
        InsertSnippet(script, folder, kVarsMarker, "VerDetect_ByINI_vars.lua");
        InsertSnippet(script, folder, kDetectionMarker, "VerDetect_ByINI.lua");
        InsertSnippet(script, folder, kOnErrorMarker, onError);
        InsertVersionComparison(script, folder, a.m_nINIValueType, a);
        // The same token as in the file method, filled from the INI path. One method runs per
        // call, so the two answers cannot collide.
        ReplaceTokenEscaped(script, "__QM_INSERT_VER_FILE_PATH__", a.m_strINIFilePath, false);
        ReplaceTokenEscaped(script, "__QM_INSERT_VER_INI_SECTION__", a.m_strINISection, false);
        ReplaceTokenEscaped(script, "__QM_INSERT_VER_INI_VALUE_NAME__", a.m_strINIValueName, false);
        break;
    case 3:
        // The line end is part of the search text, so the whole line goes and no blank line stays.
        // A marker without a following CR LF is not matched and remains as a Lua comment.
        ReplaceToken(script, std::string(kVarsMarker) + "\r\n", "");
        InsertSnippet(script, folder, kDetectionMarker, "VerDetect_ByScript.lua");
        // Finds nothing once GenerateDownloadScript has put its variables snippet in this place.
        ReplaceToken(script, std::string(kDownloadVarsMarker) + "\r\n", "");
        break;
    default:
        break;
    }
}

// Inserts the comparison for a value type (0 version, 1 date, 2 CRC) and names the two Lua
// variables it compares. Type 1 reads "VerCompare_Dates.lua", sets g_InstalledDate against
// g_TargetDate and writes the target as a quoted string. Other types change nothing.
void CNewProjectWizard::InsertVersionComparison(std::string* script, const std::string& folder, int32_t valueType,
                                                const CProjectWizardAnswers& a)
{
    static const char* const kRows[][3] = {
        {"VerCompare_Versions.lua", "g_InstalledVersion", "g_TargetVersion"},
        {"VerCompare_Dates.lua", "g_InstalledDate", "g_TargetDate"},
        {"VerCompare_CRCValues.lua", "g_InstalledCRC", "g_TargetCRC"},
    };
    if (valueType < 0 || valueType > 2)
        return;
    const auto& row = kRows[valueType];
    InsertSnippet(script, folder, kComparisonMarker, row[0]);
    ReplaceToken(script, "__QM_INSERT_INSTALLED_VALUE_VAR_NAME__", row[1]);
    ReplaceToken(script, "__QM_INSERT_TARGET_VALUE_VAR_NAME__", row[2]);
    // The shorter target token does not match inside the longer ..._VAR_NAME__ one, because it
    // needs two underscores right after VALUE. The order of these replacements is therefore free,
    // as long as the snippet is in.
    ReplaceTargetValue(script, valueType == 2, a.m_strTargetValue);
}

// Chooses the detection snippet for a file by one index. Index 3, for example, inserts the
// attributes snippet, sets its property token to WriteDateISO, names g_TargetDate as the target
// variable and quotes the target value.
void CNewProjectWizard::InsertFileVersionDetection(std::string* script, const std::string& folder,
                                                   int32_t fileValueType,
                                                   const CProjectWizardAnswers& a)
{
    struct SRow {
        const char* snippet;
        const char* token;
        const char* value;
        const char* target;
    };
    // Rows 0 and 1 share one snippet and differ in the version property; rows 2 and 3 do the same
    // with the date property. Row 4 fills a variable name instead, which is why the token is part
    // of the row.
    static const SRow kRows[] = {
        {"VerDetect_ByFile_using_version_info.lua", "__QM_INSERT_INSTALLED_VALUE_PROPERTY__", "FileVersion", "g_TargetVersion"},
        {"VerDetect_ByFile_using_version_info.lua", "__QM_INSERT_INSTALLED_VALUE_PROPERTY__", "ProductVersion", "g_TargetVersion"},
        {"VerDetect_ByFile_using_attributes.lua", "__QM_INSERT_INSTALLED_VALUE_PROPERTY__", "CreationDateISO", "g_TargetDate"},
        {"VerDetect_ByFile_using_attributes.lua", "__QM_INSERT_INSTALLED_VALUE_PROPERTY__", "WriteDateISO", "g_TargetDate"},
        {"VerDetect_ByFile_using_CRC.lua", "__QM_INSERT_INSTALLED_VALUE_VAR_NAME__", "g_InstalledCRC", "g_TargetCRC"},
    };
    if (fileValueType < 0 || fileValueType > 4)
        return;
    const SRow& row = kRows[fileValueType];
    InsertSnippet(script, folder, kDetectionMarker, row.snippet);
    ReplaceToken(script, row.token, row.value);
    ReplaceToken(script, "__QM_INSERT_TARGET_VALUE_VAR_NAME__", row.target);
    // CRC is index 4 in this table but 2 in InsertVersionComparison; the two value types are not
    // interchangeable.
    ReplaceTargetValue(script, fileValueType == 4, a.m_strTargetValue);
}
