#include "shell/ui/wx_design_doc_host.h"

#include "foundation/native_path.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/ui_thread_poster.h"
#include "shell/ui/main_frame.h"

#include <functional>
#include <wx/filedlg.h>
#include <wx/thread.h>

bool CWxDesignDocHost::HasMainWindow() const
{
    return g_pMainFrame != nullptr;
}

namespace {

// The document may be working on the build thread; windows are touched on the UI thread only.
void OnUiThread(std::function<void()> work)
{
    CUiThreadPoster().RunOrPost(std::move(work));
}

} // namespace

void CWxDesignDocHost::SetStatusText(const std::string& text)
{
    OnUiThread([text] {
        if (g_pMainFrame && g_pMainFrame->GetStatusBar())
            g_pMainFrame->SetStatusText(AnsiToWx(text));
    });
}

void CWxDesignDocHost::SetAutosaveTimer(int minutes)
{
    OnUiThread([minutes] {
        if (g_pMainFrame)
            g_pMainFrame->SetAutosaveTimer(minutes);
    });
}

void CWxDesignDocHost::AddToRecentFileList(const std::string& path)
{
    OnUiThread([path] {
        if (g_pMainFrame)
            g_pMainFrame->AddToRecentFiles(path);
    });
}

bool CWxDesignDocHost::AskSaveAsPath(const std::string& initialFolder, std::string& path)
{
    // Only File > Save As and Save of an untitled project ask, both on the UI thread.
    if (!wxThread::IsMain())
        return false;
    wxFileDialog dialog(CDialogPlacement::FrontWindow(g_pMainFrame), "Save As",
                        PathToWx(ToNativePath(initialFolder).string()), "Untitled.rv2",
                        "Project Files (*.rv2)|*.rv2|All Files (*.*)|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = WxToPath(dialog.GetPath());
    return true;
}
