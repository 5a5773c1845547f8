// The project document's file operations: open, load, save and Save As, and the
// upgrade of event scripts written by old versions.
#include "project/design_doc.h"

#include "foundation/app_context.h"
#include "foundation/create_folder_tree.h"
#include "foundation/file_info.h"
#include "foundation/file_status.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/regular_file.h"
#include "foundation/spare_text.h"
#include "foundation/unique_fd.h"
#include "foundation/string_helper.h"
#include "foundation/temp_beside.h"
#include "foundation/version_string.h"
#include "foundation/xml_document.h"
#include "project/design_doc_host.h"
#include "project/script_view.h"
#include "project/project_skeleton_reader.h"
#include "project/rv_doc_serialize_data.h"
#include "project/rv_doc_serializer.h"
#include "project/screen_designer_hooks.h"
#include "project/screen_list_data.h"
#include "project/screen_piece_source.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>
#include <new>

namespace fs = std::filesystem;

namespace {

bool IsEmptyOrMissing(const std::string& path)
{
    std::error_code ec;
    fs::path native = ToNativePath(path);
    return !fs::exists(native, ec) || (fs::is_regular_file(native, ec) && fs::file_size(native, ec) == 0);
}

// The folder part of a path in either form, without the separator; empty when there is none.
std::string FolderOf(const std::string& path)
{
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// Whether the file is there and no one may write it (its mode, as root's writes pass anyway).
bool IsReadOnlyFile(const std::string& path)
{
    CFileStatus status;
    return GetFileStatus(path, status) && (status.m_attribute & kFileAttributeReadOnly);
}

// "Cannot open" and the path, then why, as a sentence of its own: the reasons the system gives
// ("not a regular file") start in lower case.
std::string CannotOpenMessage(const std::string& path, std::string reason)
{
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return "Cannot open \"" + DisplayPath(path) + "\".\n" + reason;
}

} // namespace

void CDesignDoc::FillSerializeData(CRVDocSerializeData& data)
{
    data.m_pClientData = &m_ClientData;
    data.m_pServerData = &m_ServerData;
    data.m_pProjectData = &m_ProjectData;
    data.m_pLanguages = &m_Languages.List();
    data.m_pIncludes = &m_IncludeList;
    data.m_pSessionVars = &m_SessionVars;
    data.m_strProductVersion = m_environment.Folders().m_strProgramVersion;
}

// ---- opening ----

bool CDesignDoc::OnOpenDocument(const std::string& path)
{
    std::error_code ec;
    const fs::path native = ToNativePath(path);
    // A file cut to nothing (a full disk, a copy broken off) is no new project to be saved over it.
    if (fs::is_regular_file(native, ec) && fs::file_size(native, ec) == 0) {
        Notifier().Show("Error Loading Document", CannotOpenMessage(path, "Project file is empty."));
        return false;
    }
    if (IsReadOnlyFileRefused(path))
        return false;
    // What a save killed on the way left beside the project goes, as at the project's next save.
    CTempBeside::RemoveStale(native.parent_path(), native.filename().native());
    return LoadProjectWithProgress(path, false);
}

bool CDesignDoc::OpenNamedDocument(const std::string& path)
{
    std::string reason;
    const CUniqueFd file(OpenRegularFile(ToNativePath(path), &reason));
    if (file.Get() < 0) {
        Notifier().Show("Error Loading Document", CannotOpenMessage(path, reason + "."));
        return false;
    }
    return OnOpenDocument(path);
}

bool CDesignDoc::IsReadOnlyFileRefused(const std::string& path)
{
    if (!IsReadOnlyFile(path))
        return false;
    if (Host().IsBuildMode())
        return false;
    std::string question = "The file \"" + DisplayPath(path) +
                           "\" is read-only.\nYou will not be able to save changes made to this "
                           "file.  Are you sure that you want to open this file?";
    return Notifier().Ask("File is Read-Only", question, NotifyAnswer::Yes) != NotifyAnswer::Yes;
}

bool CDesignDoc::LoadProjectWithProgress(const std::string& path, bool bKeepPath)
{
    try {
        return ReadAndShowProject(path, bKeepPath);
    } catch (const std::bad_alloc&) {
        // Past the parse (the languages, the panes, the editors): what was read goes first, so
        // that the message and the new project have room, as after any failed open.
        Host().SetStatusText(kIdleStatusText);
        OnNewDocument();
        Notifier().Show("Error Loading Document",
                        CannotOpenMessage(path, "Out of memory while opening \"" + DisplayPath(path) + "\"."));
        return false;
    }
}

bool CDesignDoc::ReadAndShowProject(const std::string& path, bool bKeepPath)
{
    IDesignDocHost& host = Host();
    DeleteContents();
    if (!bKeepPath)
        m_diskStamp = {};
    host.SetStatusText("Loading project...");
    if (IsEmptyOrMissing(path)) {
        OnNewDocument();
    } else if (!LoadProject(path)) {
        host.SetStatusText(kIdleStatusText);
        // What was read so far must not stay under the path of the project open before, where
        // a later Save would overwrite that project with it.
        OnNewDocument();
        return false;
    }
    // The parsed file's text is kept for a next open of as large a file; beside an open project
    // it would be one more copy of the project for as long as it is open.
    CSpareText::Instance().Release();
    SettleReadProject();
    if (!bKeepPath) {
        SetPathName(path, true);
        m_diskStamp = SFileStamp::Of(ToNativePath(path));
    }

    host.SetStatusText(kIdleStatusText);
    ShowReadProject();
    ReportObsoletePlugins();
    return true;
}

void CDesignDoc::SettleReadProject()
{
    AdoptScreens();
    m_Languages.EnsureProjectLanguage();
    m_Languages.RefreshScreenLanguageTexts();
    m_environment.ActionTemplates().LoadPluginActions(m_ClientData.m_aPluginNames,
                                                      m_environment.Plugins());
}

void CDesignDoc::ShowReadProject()
{
    ReloadScreenPanes(false);
    m_SessionVars.AddBuiltInVars();
    SetModifiedFlag(false);
    // Snapshots of the project open before would let Undo bring it back under this file's path,
    // where a Save would overwrite this file with it.
    ClearUndo();
    ClearRedo();
    // Nothing is undone in a build; its base snapshot would be as large as the project's binary
    // form, beside the records. Otherwise the base is written when first needed, not as part of
    // the open: writing it costs about a sixth of opening.
    if (!Host().IsBuildMode())
        DeferCheckpoint();
    SetFocusToActiveScript();
}

bool CDesignDoc::TakeProjectOf(CDesignDoc& source)
{
    // The records travel through their XML form: the records cannot be moved, and reading the
    // form is what an open of the source's file would do.
    CXmlDocument xml;
    CRVDocSerializeData from;
    source.FillSerializeData(from);
    CRVDocSerializer writer;
    writer.Attach(&from);
    const bool written = writer.WriteDocument(xml, true);
    // A character the form cannot hold would be lost on the way: nothing is taken without it.
    const bool whole = xml.GetLeftOutCharacter() == 0;
    DeleteContents();
    CRVDocSerializeData to;
    FillSerializeData(to);
    CRVDocSerializer reader;
    reader.Attach(&to);
    xml.SetPosition(0, 0, 0);
    if (!written || !whole || !reader.ReadDocument(xml)) {
        Notifier().Show("Error Loading Document", !written ? writer.GetLastError()
                                                  : !whole ? xml.LeftOutMessage()
                                                           : reader.GetLastError());
        OnNewDocument();
        return false;
    }
    SettleReadProject();
    SetPathName(source.m_strPathName, false);
    m_diskStamp = source.m_diskStamp;
    ShowReadProject();
    SetModifiedFlag(source.m_bModified);
    return true;
}

bool CDesignDoc::LoadProject(const std::string& path)
{
    CRVDocSerializeData data;
    FillSerializeData(data);
    CRVDocSerializer serializer;
    serializer.Attach(&data);
    bool bLoaded = false;
    std::string error;
    try {
        bLoaded = Host().IsBuildMode() ? ReadProjectForBuild(path, serializer)
                                                : serializer.Load(path);
        error = serializer.GetLastError();
    } catch (const std::bad_alloc&) {
        // The caller starts a new project in place of what was read so far, freeing it.
        error = "Out of memory while opening \"" + DisplayPath(path) + "\".";
    }
    AdoptScreens();
    if (!bLoaded)
        Notifier().Show("Error Loading Document", CannotOpenMessage(path, error));
    else
        UpgradeExitCalls();
    if (bLoaded && !serializer.GetLoadWarning().empty())
        NotifyNotice(serializer.GetLoadWarning());
    SetModifiedFlag(false);
    return bLoaded;
}

// A build reads each screen from the file only when the screen list reader comes to it, so that
// the project's text and element table are never held whole beside its records. A file that
// reader refuses is read the ordinary way, with the ordinary errors.
bool CDesignDoc::ReadProjectForBuild(const std::string& path, CRVDocSerializer& serializer)
{
    CScreenPieceSource pieces(path);
    CXmlDocument skeleton;
    {
        CProjectSkeletonReader reader;
        if (!reader.Read(pieces) || !skeleton.SetDocumentText(reader.GetSkeleton()))
            return serializer.Load(path);
    }
    const bool bRead = serializer.ReadDocument(skeleton, {.pPieces = &pieces});
    if (!pieces.HasFailed())
        return bRead;
    // The file changed or failed while its screens were read: it is read again whole.
    DeleteContents();
    return serializer.Load(path);
}

bool CDesignDoc::UpgradeExitCalls()
{
    if (CompareVersionStrings(m_ProjectData.m_strProjFileSavedVer, kLastExitCallVersion) > 0)
        return false;
    ForEachProjectScreen([](CVYXScreenBase& screen) { UpgradeScreenExitCalls(screen); });
    return true;
}

void CDesignDoc::UpgradeScreenExitCalls(CVYXScreenBase& screen)
{
    for (const auto& event : screen.m_aEvents) {
        if (!event->m_strScript.empty())
            CStringHelper::ReplaceInPlace(event->m_strScript.Edit(), "Application.Exit()",
                                          "Application.Exit(EXIT_REASON_USER_ABORTED)", false);
    }
}

// ---- saving ----

bool CDesignDoc::OnSaveDocument(const std::string& path)
{
    if (!MayOverwrite(path))
        return false;
    m_ProjectData.m_strProjFileSavedVer = m_environment.Folders().m_strProgramVersion;
    if (!SaveProject(path, true))
        return false;
    m_diskStamp = SFileStamp::Of(ToNativePath(path));
    return true;
}

bool CDesignDoc::MayOverwrite(const std::string& path)
{
    // A save renames a new file over the old one, which the file's own mode does not stop.
    if (IsReadOnlyFile(path)) {
        Notifier().Show("Error Saving Document", "The file \"" + DisplayPath(path) +
                                                     "\" is read-only and was not replaced. Use Save As to "
                                                     "save the project under another name.");
        return false;
    }
    if (!m_diskStamp.bKnown || ToNativePath(path) != ToNativePath(m_strPathName))
        return true;
    const SFileStamp now = SFileStamp::Of(ToNativePath(path));
    // A file that is gone holds nothing to lose.
    if (!now.bKnown || now == m_diskStamp)
        return true;
    const std::string question =
        "The file \"" + DisplayPath(path) + "\" was changed by another program. Overwrite it?";
    return Notifier().Ask("Confirm", question, NotifyAnswer::No) == NotifyAnswer::Yes;
}

bool CDesignDoc::SaveProject(const std::string& path, bool bClearModified)
{
    StoreEditorBookmarks();
    CRVDocSerializeData data;
    FillSerializeData(data);
    CRVDocSerializer serializer;
    serializer.Attach(&data);
    bool bSaved = false;
    std::string error;
    try {
        bSaved = serializer.Save(path);
        error = serializer.GetLastError();
    } catch (const std::bad_alloc&) {
        // The file is replaced only once whole, so the old one stays; the document is untouched.
        error = "Out of memory while saving \"" + DisplayPath(path) + "\".";
    }
    if (!bSaved) {
        Notifier().Show("Error Saving Document", error);
        return false;
    }
    if (bClearModified)
        SetModifiedFlag(false);
    return true;
}

void CDesignDoc::StoreEditorBookmarks()
{
    IScriptView* view = GetDesignView();
    if (!view)
        return;
    for (int i = 0; i < view->GetScriptTabCount(); ++i) {
        if (CQMEvent* script = view->GetScriptTabScript(i))
            script->m_aBookmarks = view->GetEditorBookmarks(i);
    }
}

bool CDesignDoc::DoSave(const std::string& path, bool bReplace)
{
    std::string target = path;
    if (target.empty()) {
        CAppContext& app = AppContext();
        std::string folder = app.GetProfileString("Defaults", "LastFileOpenDir", "NONE");
        if (folder == "NONE") {
            folder = m_environment.Preferences().m_strProjectsFolder;
            CreateFolderTree(folder);
        }
        if (!Host().AskSaveAsPath(folder, target) || target.empty())
            return false;
        app.WriteProfileString("Defaults", "LastFileOpenDir", FolderOf(target));
    }
    // The file is replaced atomically, so a failed save leaves no new file behind to remove,
    // and an existing file chosen for overwriting is still whole.
    if (!OnSaveDocument(target))
        return false;
    if (bReplace)
        SetPathName(target, true);
    return true;
}
