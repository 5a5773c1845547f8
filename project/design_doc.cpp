#include "project/design_doc.h"

#include "foundation/app_context.h"
#include "foundation/clock.h"
#include "foundation/notifier.h"
#include "foundation/folder_locations.h"
#include "foundation/path_text.h"
#include "foundation/text_trim.h"
#include "foundation/version_string.h"
#include "project/design_doc_host.h"
#include "project/design_view.h"
#include "project/screen_designer_hooks.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>
#include <ctime>

namespace {

// The program's own version in the four-part form project files carry.
std::string ProgramVersion()
{
    std::vector<int> parts = ParseVersionString(RV_VERSION);
    parts.resize(4, 0);
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

// Folders separated by ";": each piece before a ";" trimmed, the piece after the last one as it is.
std::vector<std::string> SplitThemeFolders(const std::string& text)
{
    std::vector<std::string> folders;
    if (text.empty())
        return folders;
    size_t start = 0;
    for (size_t semicolon; (semicolon = text.find(';', start)) != std::string::npos;
         start = semicolon + 1)
        folders.emplace_back(
            TrimSpacesAndTabs(std::string_view(text).substr(start, semicolon - start)));
    folders.push_back(text.substr(start));
    return folders;
}

int CurrentYear()
{
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

} // namespace

CDesignDoc::CDesignDoc(ERole role) : m_GlobalVarNames(std::string()), m_eRole(role)
{
    RegisterScreenModelKinds();
    m_nMaxLevels = 25;
    if (m_eRole == ERole::kOpen)
        SetDocumentContext(this);

    FillFolderTexts();
    m_GlobalVarNames = CGlobalVarNames(m_strProgramFolder + "\\Data\\_globalvars.xml");
    m_HelpTopics.Load(m_strHelpMapFile, "Ravolin.chm", m_strHelpFile);
    m_Preferences.Load();
    m_ProjectData.m_BuildData.ResetDefaultsFromPreferences();
    LoadThemes();
    LoadActionTemplates();
    LoadLanguageMap();
    m_strLastActionChoice.clear();
    m_SessionVars.SetDefaultsFilePath(m_strProgramFolder + "\\Data\\_default_session_vars.xml");
    m_bThumbnailFlag = 0;
    m_Plugins.Scan(m_strPluginsFolder);
    m_CodeTemplates.Load(m_strCodeTemplatesFile);
}

CDesignDoc::~CDesignDoc()
{
    // An undo base being written on a worker reads the contents.
    WaitForDeferredWrites();
    ReleaseContents();
    m_undoList.clear();
    m_redoList.clear();
    if (DocumentContext() == this)
        SetDocumentContext(nullptr);
}

void CDesignDoc::FillFolderTexts()
{
    m_strProgramFolder = WithoutTrailingSeparatorsKeepRoot(AppContext().GetInstallFolder());
    m_strProgramVersion = ProgramVersion();
    m_strThemesFolder = m_strProgramFolder + "\\Themes";
    m_strUserThemesFolder = UserLocalDataFolder("Themes");
    m_strHelpFile = m_strProgramFolder + "\\Docs\\Ravolin.chm";
    m_strScreensFolder = m_strProgramFolder + "\\Screens";
    m_strDefaultScreensFile = m_strProgramFolder + "\\Data\\_DefaultScreens.xml";
    m_strHelpMapFile = m_strProgramFolder + "\\Data\\_help_map.xml";
    m_strUserDataFolder = GetAppDataFolder() + "\\Quillmere\\Ravolin\\3.0";
    m_strUserColumnFileA = m_strUserDataFolder + "\\_cols_arc.xml";
    m_strProgramColumnFileA = m_strProgramFolder + "\\Data\\_cols_arc.xml";
    m_strUserColumnFileB = m_strUserDataFolder + "\\_cols_ext.xml";
    m_strProgramColumnFileB = m_strProgramFolder + "\\Data\\_cols_ext.xml";
    m_strCodeTemplatesFile = m_strProgramFolder + "\\Data\\_code_templates.xml";
    m_strPluginsFolder = m_strProgramFolder + "\\Includes\\Plugins";
    m_strProjectWizardFolder = m_strProgramFolder + "\\Data\\Project Wizard";
}

void CDesignDoc::LoadThemes()
{
    std::vector<std::string> folders = SplitThemeFolders(m_Preferences.m_strAdditionalThemesFolder);
    folders.insert(folders.begin(), m_strThemesFolder);
    // The user's own themes come last, so that one of theirs replaces a shipped one of its name.
    if (!m_strUserThemesFolder.empty())
        folders.push_back(m_strUserThemesFolder);
    m_Themes.LoadThemes(folders);
}

void CDesignDoc::LoadActionTemplates()
{
    if (!m_ActionTemplates.LoadFolder(m_strProgramFolder + "\\Data\\Actions"))
        Notifier().Show("Error", "Failed to initialize action templates.");
}

void CDesignDoc::LoadLanguageMap()
{
    if (m_LanguageMaps.LoadMapFile(m_strProgramFolder + "\\Languages\\language_map.xml")) {
        m_LanguageMaps.AssignMessageFiles(m_strProgramFolder + "\\Languages");
        return;
    }
    Notifier().Show(m_LanguageMaps.GetLastError(), "Failed to Read Language Map");
}

void CDesignDoc::SetPathName(const std::string& path, bool bAddToRecent)
{
    m_strPathName = path;
    size_t separator = path.find_last_of("\\/");
    m_strTitle = separator == std::string::npos ? path : path.substr(separator + 1);
    if (path.empty())
        m_strTitle = "Untitled";
    if (bAddToRecent)
        Host().AddToRecentFileList(path);
}

IDesignDocHost& CDesignDoc::Host() const
{
    return m_eRole == ERole::kOpen ? DesignDocHost() : HeadlessDesignDocHost();
}

void CDesignDoc::ReloadScreenPanes(bool bSelectFirstClientScreen) const
{
    if (m_eRole == ERole::kOpen)
        ScreenDesignerHooks().ReloadScreenPanes(bSelectFirstClientScreen);
}

IDesignView* CDesignDoc::GetDesignView() const { return Host().GetDesignView(); }

void CDesignDoc::SetFocusToActiveScript()
{
    if (IDesignView* view = GetDesignView())
        view->FocusActiveEditor();
}

void CDesignDoc::ForEachScreenList(const std::function<void(CScreenListData&)>& visit) const
{
    for (const auto& list : m_ClientData.m_aScreenLists)
        visit(*list);
    for (const auto& list : m_ServerData.m_aScreenLists)
        visit(*list);
}

void CDesignDoc::ForEachProjectScreen(const std::function<void(CVYXScreenBase&)>& visit)
{
    ForEachScreenList([&visit](CScreenListData& list) {
        for (const auto& screen : list.m_aScreens)
            visit(*screen);
    });
}

// ---- emptying and new projects ----

void CDesignDoc::ReleaseContents()
{
    if (IDesignView* view = GetDesignView())
        view->CloseAllScriptTabs();
    m_ClientData.m_aScreenLists.clear();
    m_ServerData.m_aScreenLists.clear();
    m_SessionVars.RemoveAll();
    ReloadScreenPanes(false);
}

void CDesignDoc::DeleteContents()
{
    WaitForDeferredWrites();
    if (IDesignView* view = GetDesignView())
        view->CloseAllScriptTabs();
    m_ProjectData.ResetDefaults();
    m_ClientData.ResetDefaults();
    m_ServerData.ResetDefaults();
    m_SessionVars.RemoveAll();
    ReloadScreenPanes(false);
    m_IncludeList.RemoveAll();
    m_aProjectLanguages.clear();
}

bool CDesignDoc::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_strTitle = "Untitled";
    SetModifiedFlag(false);

    ClearUndo();
    DeleteContents();
    m_ClientData.ResetDefaults();
    m_IncludeList.AddBuiltInIncludes();
    m_SessionVars.LoadDefaults();
    m_SessionVars.AddBuiltInVars();
    SetAuthorDefaults();
    SetDefaultLanguages();
    if (m_Preferences.m_bAutoSaveEnabled && Host().HasMainWindow())
        Host().SetAutosaveTimer(m_Preferences.m_nAutoSaveInterval);

    bool bWelcomeLoaded = false;
    AddNewProjectScreenLists(bWelcomeLoaded);
    m_Themes.ApplyProjectTheme("");
    ReloadScreenPanes(bWelcomeLoaded);
    SaveCheckpoint();
    SetFocusToActiveScript();
    return true;
}

void CDesignDoc::SetAuthorDefaults()
{
    const CAppContext& app = AppContext();
    CProjectData& data = m_ProjectData;
    data.m_strProjFileDesc = "New Project";
    data.m_strProjFileAuthor = app.GetProfileString("Preferences", "LastAuthor", "");
    data.m_strProjFileCompany = app.GetProfileString("Preferences", "LastCompany", "");
    data.m_strProjFileCopyright =
        "Copyright " + std::to_string(CurrentYear()) + " " + data.m_strProjFileCompany;
    data.m_strProjFileURL = app.GetProfileString("Preferences", "LastURL", "");
    data.m_strProjFileEmail = app.GetProfileString("Preferences", "LastEmail", "");
    data.m_strProjFileNotes.clear();
    data.m_strProjFileCreatedVer = m_strProgramVersion;
    data.m_strProjFileSavedVer.clear();
}

void CDesignDoc::AddNewProjectScreenLists(bool& bWelcomeLoaded)
{
    auto client = std::make_unique<CScreenListData>();
    client->m_strName = "Client Screens";
    client->m_bExpanded = 1;
    CScreenLoader loader;
    if (auto welcome = loader.LoadScreenFile(m_strScreensFolder + "\\Welcome\\Welcome.dat")) {
        client->m_aScreens.push_back(std::move(welcome));
        bWelcomeLoaded = true;
    }
    m_ClientData.m_aScreenLists.push_back(std::move(client));

    auto server = std::make_unique<CScreenListData>();
    server->m_strName = "Server Screens";
    server->m_bExpanded = 0;
    m_ServerData.m_aScreenLists.push_back(std::move(server));
}
