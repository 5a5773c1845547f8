// The server screen lists that converted transfer steps show, each made once from a default
// screen file beside the program, its "On Preload" script bound to the step's global variables.
#include "import_v1/legacy_action_converter.h"

#include "project/screen_list_data.h"
#include "screens/screen_document.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include "foundation/native_path.h"
#include "foundation/string_helper.h"

namespace {

// The server script's dispatch shows this list by the same literal name, so the two must change
// together. The list's name differs from that of the screen file it is made from.
constexpr const char* kFailureList = "Update Actions Failed";
constexpr const char* kFailureScreen = "Update Failed";
constexpr const char* kTransferPreloadEvent = "On Preload";

} // namespace

// Gives the path in the form used in warnings, with backslashes. Trailing ones are stripped from
// the program folder first, so "C:\App" and "C:\App\" both lead to "C:\App\Screens\Copy File\Copy
// File.dat".
std::string CLegacyActionConverter::GetDefaultScreenFile(const std::string& name) const
{
    std::string folder = m_pDocument ? m_pDocument->GetProgramFolder() : std::string();
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder + "\\Screens\\" + name + "\\" + name + ".dat";
}

// Binds one field of the preload script to a global variable. For the start "screen_globals.Port =
// " and the variable g_Port, the pattern is "screen_globals.Port = *;" and the replacement
// "screen_globals.Port = g_Port;". The start text includes the blanks around the equals sign, so
// it has to be spelled as the script spells it.
std::string CLegacyActionConverter::SetScreenGlobal(const std::string& script,
                                                    std::string_view start,
                                                    std::string_view variable)
{
    const std::string pattern = std::string(start) + "*;";
    return CStringHelper::ReplaceBetween(script, pattern,
                                         std::string(start) + std::string(variable) + ";");
}

// Names are compared exactly, letter case included, and null entries are skipped. Without screen
// lists the answer is false, so callers that go on to add a list check the pointer themselves.
bool CLegacyActionConverter::HasServerScreenList(const std::string& name) const
{
    if (!m_pScreenLists)
        return false;
    for (const auto& list : m_pScreenLists->Lists(CProjectScreenLists::ESide::kServer)) {
        if (list && list->m_strName == name)
            return true;
    }
    return false;
}

// Returns null after a warning when the file cannot be loaded, and the callers then leave the
// document's lists as they are. The caller owns the screen it gets.
std::unique_ptr<CVYXScreenBase> CLegacyActionConverter::LoadDefaultScreen(
    const char* screenName) const
{
    const std::string stored = GetDefaultScreenFile(screenName);
    // The program's own files are found whatever the letter case of their names.
    const std::string relative = std::string("Screens\\") + screenName + "\\" + screenName + ".dat";
    const std::string path =
        m_pDocument ? ResolvePathNoCase(ToNativePath(m_pDocument->GetProgramFolder()), relative).string()
                    : stored;
    std::unique_ptr<CVYXScreenBase> screen = CScreenLoader(m_pDocument).LoadScreenFile(path);
    if (!screen) {
        // The warning names the stored backslash path, not the resolved one that was tried.
        Warn(kWarningScreenFile,
             "The screen file \"" + stored + "\" is missing or cannot be read.");
    }
    return screen;
}

// Builds the list completely before adding it, so a missing file or event leaves no half-made list
// behind. Once a list of this name exists, later steps of the same kind return at the first test.
// After a failed attempt nothing was added, so the next such step tries again and warns again.
void CLegacyActionConverter::AddTransferScreens(const char* listName, const char* screenName,
                                                const std::vector<SScreenGlobal>& globals)
{
    if (!m_pScreenLists || HasServerScreenList(listName))
        return;
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = listName;
    std::unique_ptr<CVYXScreenBase> screen = LoadDefaultScreen(screenName);
    if (!screen)
        return;
    CQMEvent* preload = screen->FindEvent(kTransferPreloadEvent);
    if (!preload) {
        Warn(kWarningScreenFile, "The screen file \"" + GetDefaultScreenFile(screenName) +
                                     "\" has no \"On Preload\" event.");
        return;
    }
    // Each replacement works on the result of the one before, so the bindings add up in the one
    // preload script.
    for (const SScreenGlobal& global : globals)
        preload->m_strScript = SetScreenGlobal(preload->m_strScript, global.start, global.variable);
    list->m_aScreens.push_back(std::move(screen));
    // Called before the transfer list is appended, so a failure list made here goes in ahead of
    // it. If it exists already the call changes nothing.
    AddFailureScreens();
    m_pScreenLists->AppendList(CProjectScreenLists::ESide::kServer, std::move(list));
}

// Called from ImportVersions and again for each transfer list, and the name test keeps it to one
// list. A screen that cannot be loaded leaves the list out, with the warning from
// LoadDefaultScreen.
void CLegacyActionConverter::AddFailureScreens()
{
    if (!m_pScreenLists || HasServerScreenList(kFailureList))
        return;
    std::unique_ptr<CVYXScreenBase> screen = LoadDefaultScreen(kFailureScreen);
    if (!screen)
        return;
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = kFailureList;
    list->m_aScreens.push_back(std::move(screen));
    m_pScreenLists->AppendList(CProjectScreenLists::ESide::kServer, std::move(list));
}

// Each pair ties a field of the screen to the global variable that the converted step fills.
// Renaming a global here without changing the code that sets it would leave the field without its
// value.
void CLegacyActionConverter::AddHttpDownloadScreens()
{
    AddTransferScreens("HTTP Screens", "Download File (HTTP)",
                       {{"screen_globals.SourceURL = ", "g_Source"},
                        {"screen_globals.Port = ", "g_Port"},
                        {"screen_globals.Timeout = ", "g_Timeout"},
                        {"screen_globals.UseBasicAuth = ", "g_UseBasicAuth"},
                        {"screen_globals.AuthUsername = ", "g_Username"},
                        {"screen_globals.AuthPassword = ", "g_Password"},
                        {"screen_globals.TransferType = ", "g_TransferType"},
                        {"screen_globals.DestinationPath = ", "g_Destination"}});
}

// The source field is named SourceAddress here and SourceURL for HTTP, yet both read g_Source.
// Passive mode takes the place of the basic authentication switch.
void CLegacyActionConverter::AddFtpDownloadScreens()
{
    AddTransferScreens("FTP Screens", "Download File (FTP)",
                       {{"screen_globals.SourceAddress = ", "g_Source"},
                        {"screen_globals.Port = ", "g_Port"},
                        {"screen_globals.Timeout = ", "g_Timeout"},
                        {"screen_globals.AuthUsername = ", "g_Username"},
                        {"screen_globals.AuthPassword = ", "g_Password"},
                        {"screen_globals.UsePassiveMode = ", "g_PassiveMode"},
                        {"screen_globals.TransferType = ", "g_TransferType"},
                        {"screen_globals.DestinationPath = ", "g_Destination"}});
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Copy and move share it, and a change to a pair affects both screens.
const std::vector<CLegacyActionConverter::SScreenGlobal>& CLegacyActionConverter::FileJobGlobals()
{
    static const std::vector<SScreenGlobal> globals = {
        {"screen_globals.SourcePath = ", "g_Source"},
        {"screen_globals.DestinationPath = ", "g_Destination"},
        {"screen_globals.Recurse = ", "g_Recurse"},
        {"screen_globals.Overwrite = ", "g_Overwrite"},
        {"screen_globals.AbortOnFail = ", "g_AbortOnFail"},
        {"screen_globals.IncludeHiddenFiles = ", "g_IncludeHiddenFiles"},
    };
    return globals;
}

void CLegacyActionConverter::AddCopyFileScreens()
{
    AddTransferScreens("File Copy Screens", "Copy File", FileJobGlobals());
}

void CLegacyActionConverter::AddMoveFileScreens()
{
    AddTransferScreens("File Move Screens", "Move File", FileJobGlobals());
}

// The target field is called Destination here, not DestinationPath as in the other screens, while
// the global variable is still g_Destination.
void CLegacyActionConverter::AddUnzipScreens()
{
    AddTransferScreens("Unzip Screens", "Extract from Zip",
                       {{"screen_globals.ZipSource = ", "g_Source"},
                        {"screen_globals.tableFiles = ", "g_TableFiles"},
                        {"screen_globals.Destination = ", "g_Destination"},
                        {"screen_globals.Recurse = ", "g_Recurse"},
                        {"screen_globals.UseInternalFolders = ", "g_UseInternalFolders"},
                        {"screen_globals.AuthPassword = ", "g_Password"},
                        {"screen_globals.Overwrite = ", "g_Overwrite"}});
}
