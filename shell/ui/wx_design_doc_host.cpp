#include "shell/ui/wx_design_doc_host.h"

#include "foundation/native_path.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/ui_thread_poster.h"
#include "shell/ui/main_frame.h"

#include <mutex>
#include <wx/filedlg.h>
#include <wx/thread.h>

// The frame the host was given, and the token that expires as the frame begins to go. Written on
// the UI thread; whether there is a frame is asked from any.
struct CWxDesignDocHost::SFrameLink {
    mutable std::mutex m_Lock;
    CMainFrame* m_pFrame = nullptr;
    std::weak_ptr<const void> m_Life;

    void Set(CMainFrame* frame)
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        m_pFrame = frame;
        m_Life = frame ? frame->GetLifeToken() : std::weak_ptr<const void>();
    }

    // The frame while it lives, else null; used on the UI thread only, where frames go.
    CMainFrame* Get() const
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        return m_Life.expired() ? nullptr : m_pFrame;
    }
};

CWxDesignDocHost::CWxDesignDocHost() : m_pLink(std::make_shared<SFrameLink>()) {}

CWxDesignDocHost::~CWxDesignDocHost() = default;

void CWxDesignDocHost::SetFrame(CMainFrame* frame)
{
    m_pLink->Set(frame);
}

bool CWxDesignDocHost::HasMainWindow() const
{
    return m_pLink->Get() != nullptr;
}

void CWxDesignDocHost::WithFrame(std::function<void(CMainFrame& frame)> work) const
{
    // The document may be working on the build thread; windows are touched on the UI thread only.
    CUiThreadPoster().RunOrPost([link = m_pLink, work = std::move(work)] {
        if (CMainFrame* frame = link->Get())
            work(*frame);
    });
}

void CWxDesignDocHost::SetStatusText(const std::string& text)
{
    WithFrame([text](CMainFrame& frame) {
        if (frame.GetStatusBar())
            frame.SetStatusText(AnsiToWx(text));
    });
}

void CWxDesignDocHost::SetAutosaveTimer(int minutes)
{
    WithFrame([minutes](CMainFrame& frame) { frame.DocumentLife().SetAutosaveTimer(minutes); });
}

void CWxDesignDocHost::AddToRecentFileList(const std::string& path)
{
    WithFrame([path](CMainFrame& frame) { frame.DocumentLife().AddToRecentFiles(path); });
}

bool CWxDesignDocHost::AskSaveAsPath(const std::string& initialFolder, std::string& path)
{
    // Only File > Save As and Save of an untitled project ask, both on the UI thread.
    if (!wxThread::IsMain())
        return false;
    wxFileDialog dialog(CDialogPlacement::FrontWindow(m_pLink->Get()), "Save As",
                        PathToWx(ToNativePath(initialFolder).string()), "Untitled.rv2",
                        "Project Files (*.rv2)|*.rv2|All Files (*.*)|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = WxToPath(dialog.GetPath());
    return true;
}
