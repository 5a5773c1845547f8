#pragma once
// The project document: one object for the whole run, the root of the open project and the owner
// of every project record. The user's environment (preferences, catalogues, installed languages
// and themes, the program's folder names) is given to it and outlives it. File > New, File > Open
// and closing reuse it: its contents are emptied and refilled. It hands itself to the screens and
// records it owns: nothing reaches it otherwise.
//
// Windows, dialogs and panes are reached through seams (project/design_doc_host.h,
// script_view.h, script_dialogs.h, screen_designer_hooks.h); message boxes through the notifier.
// Without the UI the document runs headless: there is no script view and no main window.
//
// Where the methods are: design_doc.cpp its making and end, the path, emptying, New, the script
// view and handing screens the document; design_doc_file.cpp open, read, save, Save As and the
// exit-call upgrade; design_doc_session_end.cpp autosave and the end of a session;
// design_doc_snapshot.cpp the snapshots' binary form; design_doc_queries.cpp the screen preview,
// the folders and the build constants; design_doc_plugins.cpp the obsolete plug-ins notice.
// design_doc_host.cpp holds the headless host, not document methods.
//
// Undo works on whole-state snapshots of its binary form (version 3, sub-version 0, "Ravolin",
// the client data, the server data, the project languages, the session variables and the
// include scripts); the project data and the current design language are not part of it.
#include "foundation/file_stamp.h"
#include "foundation/snapshot_undo.h"
#include "project/client_data.h"
#include "project/design_environment.h"
#include "project/global_include_list.h"
#include "project/project_data.h"
#include "project/project_languages.h"
#include "project/project_screen_lists.h"
#include "project/project_scripts.h"
#include "project/project_session_var_list.h"
#include "project/server_file_data.h"
#include "screens/screen_document.h"
#include "screens/vyx_language_map.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CArchive;
class IDesignDocHost;
class CVYXScreenBase;
class IScriptView;
class CRVDocSerializer;
struct CRVDocSerializeData;

class CDesignDoc : public IScreenDocument, public CSnapshotUndo {
public:
    static constexpr const char* kProductName = "Ravolin";
    static constexpr uint32_t kSnapshotVersion = 3;
    static constexpr uint32_t kSnapshotSubVersion = 0;
    // Projects saved by this version or older get their screens' exit calls upgraded.
    static constexpr const char* kLastExitCallVersion = "2.0.1.0";
    static constexpr const char* kIdleStatusText = "Press F1 for Help";

    // kOpen: the one open document, which the windows show. kApart: a document of its own that
    // work off the windows' thread fills (an import): it never reaches the windows (no script view,
    // panes, status line or recent files); the screens made for it read its languages and themes.
    enum class ERole { kOpen, kApart };

    // The contents are a fresh, unsaved state until OnNewDocument or an open. environment must
    // outlive the document.
    explicit CDesignDoc(CDesignEnvironment& environment, ERole role = ERole::kOpen);
    ~CDesignDoc() override;
    CDesignDoc(const CDesignDoc&) = delete;
    CDesignDoc& operator=(const CDesignDoc&) = delete;

    // ---- document state ----
    // The project file's path (stored or native form), empty for an untitled project.
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file's name; "Untitled" for an empty path); bAddToRecent
    // also adds it to the host's recent-file list.
    void SetPathName(const std::string& path, bool bAddToRecent = true);
    const std::string& GetTitle() const { return m_strTitle; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // ---- framework operations ----
    // The binary form of the snapshots. A snapshot of another version fails the archive after
    // an "Error" message and reads nothing.
    void Serialize(CArchive& ar) override;
    void ResetBeforeLoad() override { DeleteContents(); }
    // Closes every script tab and empties the project: records to their defaults, no session
    // variables, include scripts or project languages.
    void DeleteContents();
    // A new untitled project: the default scripts, the built-in include, the default session
    // variables, author defaults, default languages, "Client Screens" (with the welcome screen
    // when its file loads) and "Server Screens", the project theme; one undo snapshot.
    bool OnNewDocument();
    // Asks before opening a read-only file (not in build mode), then LoadProjectWithProgress.
    bool OnOpenDocument(const std::string& path);
    // A project named where no file dialog checked it (the command line): a file that cannot be
    // read (missing, not a regular file, no access) is refused with an "Error Loading Document"
    // message naming it and why, and nothing changes; otherwise OnOpenDocument.
    bool OpenNamedDocument(const std::string& path);
    // Stamps the program version as saved-with version and writes the file. Over the project's
    // own file, when that changed on disk since it was opened or last saved, asks first whether
    // to overwrite it; No (the default without a window) saves nothing.
    bool OnSaveDocument(const std::string& path);
    // The end of a session the author did not choose (a signal, the desktop session ending): a
    // modified project is kept without a question, under its own path while the file there is
    // still the one it opened or saved, otherwise as an autosave copy (beside it when the file
    // changed on disk, else in the projects folder's "Autosave" folder, else in the system's
    // temporary folder). Nothing is shown: messages go to the log. A copy, a failure and the
    // titles of dialogs whose unconfirmed edits were dropped (droppedEdits) are noted for the
    // next start (CEndOfSessionCopy). False when nothing could be written.
    bool SaveAtEndOfSession(const std::vector<std::string>& droppedEdits = {});
    // Save As (and Save of an untitled project): an empty path is asked for; with bReplace the
    // document takes the new path.
    bool DoSave(const std::string& path, bool bReplace);

    // ---- project file ----
    // Empties the document and reads the file; an empty or missing file gives a new project.
    // With bKeepPath the path, title and recent-file list stay as they are. A file that cannot be
    // read leaves a new untitled project (never a half-read one under an earlier path) and false.
    bool LoadProjectWithProgress(const std::string& path, bool bKeepPath);
    // Reads the project file into the records ("Error Loading Document" on failure) and upgrades
    // old event scripts; the modified flag is cleared either way.
    bool LoadProject(const std::string& path);
    // On the windows' thread: the project of a document apart (its records, path, disk stamp and
    // modified flag) replaces this one's, as an open of it would; source is left as it was. False
    // with an "Error Loading Document" message when its records cannot be carried over; this
    // document is then a new project.
    bool TakeProjectOf(CDesignDoc& source);
    // Writes the project file ("Error Saving Document" on failure).
    bool SaveProject(const std::string& path, bool bClearModified);
    // Writes a copy of the project into the "Autosave" folder beside the project file, named by
    // the program's clock, after purging the oldest copies down to "AutoSavePurgeLevel" - 1.
    // The path, modified flag and saved-with version stay. False for an untitled project. *copy
    // (when given) is the copy's path.
    bool AutoSave(std::string* copy = nullptr);
    // The bookmarks of every open script editor become its script's bookmarks.
    void StoreEditorBookmarks();
    // Tells the author about listed plug-ins whose actions are built in now (not in build mode).
    void ReportObsoletePlugins();

    // Rewrites the exit calls of every screen's event scripts when the project was saved by
    // kLastExitCallVersion or older (or names no version). True when it applied.
    bool UpgradeExitCalls();
    // Every "Application.Exit()" (any letter case) in the screen's event scripts becomes
    // "Application.Exit(EXIT_REASON_USER_ABORTED)".
    static void UpgradeScreenExitCalls(CVYXScreenBase& screen);

    // ---- script view ----
    IScriptView* GetDesignView() const;
    void SetFocusToActiveScript();

    // ---- screen preview, environment ----
    // Previews a copy of the screen with the project's constants, theme and a language applied;
    // the screen itself is never changed. parent: the owner window's native handle, or null.
    void PreviewScreen(CVYXScreenBase* screen, void* parent);
    CDesignEnvironment& Environment() const { return m_environment; }

    // ---- build constants ----
    // Empties the list and fills it with the project's build constants and the built-in ones.
    void BuildConstants(CSessionVarList& list) const;
    // Appends the names the editors offer for insertion.
    void GetVariableNames(std::vector<std::string>& names);

    // ---- IScreenDocument ----
    CSessionVarList& GetSessionVarList() override { return m_SessionVars; }
    CLanguageMapList& GetLanguageMapList() override { return m_environment.LanguageMaps(); }
    std::vector<std::unique_ptr<CVYXLanguageMap>>& GetProjectLanguages() override
    {
        return m_Languages.List();
    }
    const CVYXLanguageMap* GetDesignLanguage() const override { return &m_Languages.CurrentDesign(); }
    CThemeList* GetThemeList() override { return &m_environment.Themes(); }
    std::string GetThemesFolder() const override
    {
        return m_environment.Folders().m_strThemesFolder;
    }
    // The local application-data folder + "/Quillmere/Ravolin/3.0/Themes"; empty when unknown.
    std::string GetUserThemesFolder() const override
    {
        return m_environment.Folders().m_strUserThemesFolder;
    }
    CPreferences* GetPreferences() override { return &m_environment.Preferences(); }
    std::string GetProgramFolder() const override
    {
        return m_environment.Folders().m_strProgramFolder;
    }
    // GetSpecialFolderPath(kFolderLocalAppData) + "/Quillmere/Ravolin/3.0/Screens"; the
    // program's own gallery is the environment's screens folder.
    std::string GetUserScreensFolder() const override;
    std::string GetProjectFolder() const override;
    // Asks what the document was handed; no build runs while it was handed nothing.
    bool IsBuildRunning() const override { return m_IsBuildRunning && m_IsBuildRunning(); }
    std::string GetProjectThemeName() const override { return m_ProjectData.m_strProjectTheme; }
    void SetProjectThemeName(const std::string& name) override
    {
        m_ProjectData.m_strProjectTheme = name;
    }
    void ForEachProjectScreen(const std::function<void(CVYXScreenBase&)>& visit) override;
    // Hands every screen of the project this document. Screens read from a file, a snapshot or
    // the clipboard, or moved in from another document, are made without one; whoever puts such
    // screens into the lists calls this on the document's own thread before they are used.
    void AdoptScreens();

    // ---- the project's parts ----
    CClientData& ClientData() { return m_ClientData; }
    const CClientData& ClientData() const { return m_ClientData; }
    CServerFileData& ServerData() { return m_ServerData; }
    const CServerFileData& ServerData() const { return m_ServerData; }
    CProjectSessionVarList& SessionVars() { return m_SessionVars; }
    const CProjectSessionVarList& SessionVars() const { return m_SessionVars; }
    CProjectData& ProjectData() { return m_ProjectData; }
    const CProjectData& ProjectData() const { return m_ProjectData; }
    // The screen lists of the client and server data.
    CProjectScreenLists& ScreenLists() { return m_ScreenLists; }
    const CProjectScreenLists& ScreenLists() const { return m_ScreenLists; }
    // The scripts of the client and server data, with the script view's tabs.
    CProjectScripts& Scripts() { return m_Scripts; }
    const CProjectScripts& Scripts() const { return m_Scripts; }
    // The project languages and the design language with their operations.
    CProjectLanguages& Languages() { return m_Languages; }
    const CProjectLanguages& Languages() const { return m_Languages; }
    CGlobalIncludeList& IncludeList() { return m_IncludeList; }
    const CGlobalIncludeList& IncludeList() const { return m_IncludeList; }
    // What answers whether a build runs: the one owner of that state (the frame's build
    // controller, or the runner of a build without a frame) hands it and takes it back (an empty
    // function) before it goes. Asked on the build's thread too.
    void SetBuildRunningAsker(std::function<bool()> isBuildRunning)
    {
        m_IsBuildRunning = std::move(isBuildRunning);
    }
    // The action wizard's last category: every script editor's wizard starts from it while the
    // program runs, whichever project is open.
    std::string& LastActionChoice() { return m_strLastActionChoice; }

private:
    // What the document's end must do before its members go: the views let go of its scripts and
    // screens. It only frees: a destructor may run while a lack of memory unwinds the stack, and
    // DeleteContents' defaults (the client runtime's version among them) need memory.
    void ReleaseContents();
    // The windows' host of the open document; the headless one for a document apart.
    IDesignDocHost& Host() const;
    void ReloadScreenPanes(bool bSelectFirstClientScreen) const;
    // What every read of a project ends with: the languages, screen texts and plug-in actions
    // settled, then the panes refilled, a clean undo history and the modified flag cleared.
    void SettleReadProject();
    void ShowReadProject();
    // Whether path may be written: not a read-only file (refused with a message), nor the
    // project's own file changed on disk since it was opened or last saved, unless the author
    // says to overwrite it.
    bool MayOverwrite(const std::string& path);
    void SetAuthorDefaults();
    void AddNewProjectScreenLists(bool& bWelcomeLoaded);
    void FillSerializeData(CRVDocSerializeData& data);
    bool ReadProjectForBuild(const std::string& path, CRVDocSerializer& serializer);
    bool IsReadOnlyFileRefused(const std::string& path);
    // The saves of SaveAtEndOfSession in their order; copy: where an autosave copy went.
    bool KeepAtEndOfSession(std::string& copy);
    // LoadProjectWithProgress without its out-of-memory answer.
    bool ReadAndShowProject(const std::string& path, bool bKeepPath);
    void ReadSnapshot(CArchive& ar);

    CDesignEnvironment& m_environment;
    const ERole m_eRole;
    CClientData m_ClientData;
    CServerFileData m_ServerData;
    CProjectSessionVarList m_SessionVars;
    CProjectData m_ProjectData;
    CProjectScreenLists m_ScreenLists;
    CProjectScripts m_Scripts;
    CProjectLanguages m_Languages;
    std::function<bool()> m_IsBuildRunning;
    CGlobalIncludeList m_IncludeList;
    std::string m_strLastActionChoice;
    std::string m_strPathName;
    // The project file as it was opened or last saved.
    SFileStamp m_diskStamp;
    std::string m_strTitle = "Untitled";
    bool m_bModified = false;
};
