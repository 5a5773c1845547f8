#include "shell/ui/wx_design_doc_host.h"

#include "foundation/native_path.h"
#include "shell/ui/ansi_wx_text.h"
#include "shell/ui/main_frame.h"

#include <wx/filedlg.h>

bool CWxDesignDocHost::HasMainWindow() const
{
    return g_pMainFrame != nullptr;
}

void CWxDesignDocHost::SetStatusText(const std::string& text)
{
    if (g_pMainFrame && g_pMainFrame->GetStatusBar())
        g_pMainFrame->SetStatusText(AnsiToWx(text));
}

void CWxDesignDocHost::SetAutosaveTimer(int minutes)
{
    if (g_pMainFrame)
        g_pMainFrame->SetAutosaveTimer(minutes);
}

void CWxDesignDocHost::AddToRecentFileList(const std::string& path)
{
    if (g_pMainFrame)
        g_pMainFrame->AddToRecentFiles(path);
}

bool CWxDesignDocHost::AskSaveAsPath(const std::string& initialFolder, std::string& path)
{
    wxFileDialog dialog(g_pMainFrame, "Save As", PathToWx(ToNativePath(initialFolder).string()),
                        "Untitled.rv2", "Project Files (*.rv2)|*.rv2|All Files (*.*)|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = WxToPath(dialog.GetPath());
    return true;
}
