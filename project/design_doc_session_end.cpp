// The project document kept without asking: autosave copies, and the end of a session the author
// did not choose.
#include "project/design_doc.h"

#include "foundation/collecting_notifier.h"
#include "foundation/create_folder_tree.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "project/autosave_copies.h"
#include "project/end_of_session_copy.h"

#include <filesystem>

namespace fs = std::filesystem;

bool CDesignDoc::AutoSave(std::string* copy)
{
    const std::string folder = CAutosaveCopies::FolderBeside(m_strPathName);
    if (folder.empty())
        return false;
    std::error_code ec;
    if (fs::is_directory(ToNativePath(folder), ec))
        CAutosaveCopies::Purge(folder, m_environment.Preferences().m_nAutoSavePurgeLevel);
    else if (!CreateFolderTree(folder))
        return false;
    const std::string path = folder + "\\" + CAutosaveCopies::NewFileName();
    if (!SaveProject(path, false))
        return false;
    if (copy)
        *copy = path;
    return true;
}

bool CDesignDoc::SaveAtEndOfSession(const std::vector<std::string>& droppedEdits)
{
    // Nothing may wait for a click now (a signal is followed by SIGKILL): what the saves would
    // show goes to the log, and into the note the next start reads once the copy is written.
    CCollectingNotifier quiet;
    ScopedService<INotifier> scope(quiet);
    std::string copy;
    const bool kept = !IsModified() || KeepAtEndOfSession(copy);
    if (!copy.empty() || !kept || !droppedEdits.empty())
        CEndOfSessionCopy::Note({m_strPathName, copy, quiet.GetMessages(), droppedEdits, kept});
    return kept;
}

bool CDesignDoc::KeepAtEndOfSession(std::string& copy)
{
    const SFileStamp now = SFileStamp::Of(ToNativePath(m_strPathName));
    if (!m_strPathName.empty() && (!now.bKnown || now == m_diskStamp) && OnSaveDocument(m_strPathName))
        return true;
    if (!m_strPathName.empty() && now.bKnown && now != m_diskStamp && AutoSave(&copy))
        return true;
    // An untitled project has no folder of its own, and one whose folder takes nothing (full,
    // gone) would be lost as the program ends: the copy goes below the projects folder, and where
    // that takes nothing either (a full home folder), into the system's temporary folder.
    const std::string folders[] = {m_environment.Preferences().m_strProjectsFolder + "\\" +
                                       CAutosaveCopies::kFolderName,
                                   CEndOfSessionCopy::TemporaryFolder()};
    for (const std::string& folder : folders) {
        copy = folder + "\\" + CAutosaveCopies::NewFileName();
        if (CreateFolderTree(folder) && SaveProject(copy, false))
            return true;
    }
    copy.clear();
    return false;
}
