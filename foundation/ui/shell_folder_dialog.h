#pragma once
// Picks a folder: the toolkit's folder chooser with a title and the folder it opens in.
// DoModal answers 1 with the chosen path, 2 when the choice has no usable path, -1 on cancel.
#include <string>
#include <wx/dirdlg.h>

class CShellFolderDialog {
public:
    enum : int { kChosen = 1, kNoPath = 2, kCancelled = -1 };

    // style: the chooser's own style flags, passed on unchanged.
    CShellFolderDialog(const wxString& title, const std::string& initialFolder, wxWindow* owner,
                       long style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);

    int DoModal();
    // The chosen folder as a native path (UTF-8 bytes), after DoModal answered 1.
    const std::string& GetPath() const { return m_strPath; }
    wxDirDialog& GetDialog() { return m_dialog; }

    // What DoModal answers for the chooser's result and path.
    static int ResultOf(int modalResult, const wxString& path);

private:
    wxDirDialog m_dialog;
    std::string m_strPath;
};
