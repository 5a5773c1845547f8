/*
 * Builds, empties and refills the project document, and routes its contact with the windows by
 * role. Host and ReloadScreenPanes keep a document apart away from the real windows, and the other
 * methods go through them. A new project first empties the records, then fills in defaults and
 * screen lists, and only then refreshes the panes and takes the first undo snapshot. Deferred undo
 * writes read the same records, so the destructor and DeleteContents wait for them before touching
 * anything.
 */
#include "project/design_doc.h"

#include "foundation/app_context.h"
#include "foundation/clock.h"
#include "project/design_doc_host.h"
#include "project/script_view.h"
#include "project/screen_designer_hooks.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"

#include <ctime>

namespace {

int CurrentYear()
{
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 125 gives 2025.
    return local.tm_year + 1900;
}

} // namespace

// The client, server and project data are declared ahead of the parts that receive them, so they
// are built first. The callbacks are for later use: SetModifiedFlag writes m_bModified, which is
// initialised after m_Scripts, so a call made during construction would be lost.
CDesignDoc::CDesignDoc(CDesignEnvironment& environment, ERole role)
    : m_environment(environment), m_eRole(role),
      m_ScreenLists(m_ClientData, m_ServerData, [this] { ReloadScreenPanes(false); }),
      m_Scripts(m_ClientData, m_ServerData, m_ProjectData, [this] { return GetDesignView(); },
                [this] { SetModifiedFlag(); }),
      m_Languages(environment, [this](const auto& visit) { ForEachProjectScreen(visit); })
{
    RegisterScreenModelKinds();
    m_nMaxLevels = 25;
    m_ProjectData.m_BuildData.ResetDefaultsFromPreferences(*this);
    m_SessionVars.SetDefaultsFilePath(m_environment.Folders().m_strProgramFolder +
                                      "\\Data\\_default_session_vars.xml");
}

CDesignDoc::~CDesignDoc()
{
    // An undo base being written on a worker reads the contents.
    WaitForDeferredWrites();
    ReleaseContents();
    m_undoList.clear();
    m_redoList.clear();
}

void CDesignDoc::SetPathName(const std::string& path, bool bAddToRecent)
{
    m_strPathName = path;
    size_t separator = path.find_last_of("\\/");
    // Both separators count, as the path may be stored or native: "a\b/c.x" gives "c.x", and a
    // path without either is its own title.
    m_strTitle = separator == std::string::npos ? path : path.substr(separator + 1);
    if (path.empty())
        m_strTitle = "Untitled";
    if (bAddToRecent)
        Host().AddToRecentFileList(path);
}

IDesignDocHost& CDesignDoc::Host() const
{
    // Chosen on each call, so a document apart gets the headless host even while the windows are
    // up.
    return m_eRole == ERole::kOpen ? DesignDocHost() : HeadlessDesignDocHost();
}

void CDesignDoc::ReloadScreenPanes(bool bSelectFirstClientScreen) const
{
    if (m_eRole == ERole::kOpen)
        ScreenDesignerHooks().ReloadScreenPanes(bSelectFirstClientScreen);
}

IScriptView* CDesignDoc::GetDesignView() const { return Host().GetDesignView(); }

void CDesignDoc::SetFocusToActiveScript()
{
    // The view is null when headless; focus is then left alone.
    if (IScriptView* view = GetDesignView())
        view->FocusActiveEditor();
}

void CDesignDoc::ForEachProjectScreen(const std::function<void(CVYXScreenBase&)>& visit)
{
    m_ScreenLists.ForEachScreen(visit);
}

// Screens already its own are left unwritten: a deferred undo write may be reading them.
void CDesignDoc::AdoptScreens()
{
    ForEachProjectScreen([this](CVYXScreenBase& screen) {
        if (screen.GetDocument() != this)
            screen.SetDocument(this);
    });
}

// ---- emptying and new projects ----

void CDesignDoc::ReleaseContents()
{
    // Tabs close before the lists are cleared, because open editors still refer to the scripts of
    // those screens.
    if (IScriptView* view = GetDesignView())
        view->CloseAllScriptTabs();
    m_ScreenLists.ClearLists(CProjectScreenLists::ESide::kClient);
    m_ScreenLists.ClearLists(CProjectScreenLists::ESide::kServer);
    m_SessionVars.RemoveAll();
    ReloadScreenPanes(false);
}

void CDesignDoc::DeleteContents()
{
    // A worker may still be writing an undo base from these records, so the wait must come before
    // the first reset.
    WaitForDeferredWrites();
    if (IScriptView* view = GetDesignView())
        view->CloseAllScriptTabs();
    m_ProjectData.ResetDefaults(*this);
    m_ClientData.ResetDefaults();
    m_ServerData.ResetDefaults();
    m_SessionVars.RemoveAll();
    // The panes are refilled after the lists have been reset, so they don't go on showing screens
    // that are gone.
    ReloadScreenPanes(false);
    m_IncludeList.RemoveAll();
    m_Languages.List().clear();
}

bool CDesignDoc::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    m_strTitle = "Untitled";
    SetModifiedFlag(false);

    // Snapshots of the previous project must go, or an undo could bring its contents back into the
    // new one.
    ClearUndo();
    DeleteContents();
    m_ClientData.ResetDefaults();
    m_IncludeList.AddBuiltInIncludes();
    m_SessionVars.LoadDefaults();
    m_SessionVars.AddBuiltInVars();
    SetAuthorDefaults();
    m_Languages.SetDefaultLanguages();
    // Without a main window the timer is not set, whatever the preference says.
    if (m_environment.Preferences().m_bAutoSaveEnabled && Host().HasMainWindow())
        Host().SetAutosaveTimer(m_environment.Preferences().m_nAutoSaveInterval);

    // Stays false unless the welcome screen loads; it later decides whether the panes select the
    // first client screen.
    bool bWelcomeLoaded = false;
    AddNewProjectScreenLists(bWelcomeLoaded);
    m_environment.Themes().ApplyProjectTheme(*this, "");
    ReloadScreenPanes(bWelcomeLoaded);
    // Taken once lists, languages and theme are in place, so the oldest undo state is the finished
    // new project rather than an empty one.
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
    // Uses the company assigned just above, so that assignment has to stay ahead of this one.
    data.m_strProjFileCopyright =
        "Copyright " + std::to_string(CurrentYear()) + " " + data.m_strProjFileCompany;
    data.m_strProjFileURL = app.GetProfileString("Preferences", "LastURL", "");
    data.m_strProjFileEmail = app.GetProfileString("Preferences", "LastEmail", "");
    data.m_strProjFileNotes.clear();
    data.m_strProjFileCreatedVer = m_environment.Folders().m_strProgramVersion;
    data.m_strProjFileSavedVer.clear();
}

void CDesignDoc::AddNewProjectScreenLists(bool& bWelcomeLoaded)
{
    auto client = std::make_unique<CScreenListData>();
    client->m_strName = "Client Screens";
    client->m_bExpanded = 1;
    CScreenLoader loader(this);
    // A null result is tolerated: "Client Screens" is still appended, just without a screen.
    if (auto welcome = loader.LoadScreenFile(m_environment.Folders().m_strScreensFolder +
                                             "\\Welcome\\Welcome.dat")) {
        client->m_aScreens.push_back(std::move(welcome));
        bWelcomeLoaded = true;
    }
    // The move gives the list away, so its name, state and screens have to be set before this
    // call.
    m_ScreenLists.AppendList(CProjectScreenLists::ESide::kClient, std::move(client));

    auto server = std::make_unique<CScreenListData>();
    server->m_strName = "Server Screens";
    server->m_bExpanded = 0;
    m_ScreenLists.AppendList(CProjectScreenLists::ESide::kServer, std::move(server));
}
