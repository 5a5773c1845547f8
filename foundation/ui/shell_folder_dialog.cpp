/*
 * Runs the folder chooser modally and sorts the outcome into chosen, no usable path or cancelled,
 * keeping the path only when a folder was chosen.
 */
#include "foundation/ui/shell_folder_dialog.h"

#include "foundation/ui/ansi_wx_text.h"

#include <filesystem>

CShellFolderDialog::CShellFolderDialog(const wxString& title, const std::string& initialFolder,
                                       wxWindow* owner, long style)
    : m_dialog(owner, title, PathToWx(initialFolder), style)
{
}

int CShellFolderDialog::ResultOf(int modalResult, const wxString& path)
{
    if (modalResult != wxID_OK)
        return kCancelled;
    // A place without a folder of the file system (a network location the chooser shows).
    std::error_code error;
    // With an error code passed in, a failed lookup counts as no folder instead of throwing.
    if (path.empty() || !std::filesystem::is_directory(std::filesystem::path(WxToPath(path)), error))
        return kNoPath;
    return kChosen;
}

int CShellFolderDialog::DoModal()
{
    // Cleared first, so a cancelled second run does not leave the earlier choice behind.
    m_strPath.clear();
    const int modalResult = m_dialog.ShowModal();
    const int result = ResultOf(modalResult, m_dialog.GetPath());
    if (result == kChosen)
        m_strPath = WxToPath(m_dialog.GetPath());
    return result;
}
