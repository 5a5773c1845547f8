/*
 * Manages the life of one preview window: Run closes the window of an earlier run, makes a new
 * one, shows the start screen and either returns at once or waits in a modal loop. Close takes the
 * window down after the loop, on a failure and from the destructor.
 */
#include "designer/ui/screen_preview_session.h"

#include "designer/screen_preview_start.h"
#include "designer/ui/screen_preview_host_wnd.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/vyx_screen_base.h"

#include <wx/window.h>

CScreenPreviewSession::~CScreenPreviewSession()
{
    Close();
}

int CScreenPreviewSession::Run(std::vector<std::unique_ptr<CVYXScreenBase>>* screens,
                               wxWindow* parent, const std::string& startScreen, bool bNoLoop)
{
    if (!screens || !parent || parent->IsBeingDeleted())
        return kNoScreensOrParent;
    Close();
    // The screens shown are all of one document, whose variables the title takes.
    const std::string title = "%ProductName% Setup";
    auto* host = new CScreenPreviewHostWnd(
        parent, AnsiToWx(screens->empty() ? title : screens->front()->ExpandVariables(title)));
    m_pHost = host;
    if (!host->HasCanvas()) {
        Close();
        NotifyError("Failed to create canvas");
        return kNoWindow;
    }
    host->CentreOnScreen();
    CVYXScreenBase* start = CScreenPreviewStart::FindStartScreen(*screens, startScreen);
    if (!start) {
        Close();
        return 0;
    }
    host->ShowScreen(*start, bNoLoop && !m_bHidden);
    // The window stays open after this return, until Close, another Run or the destructor.
    if (bNoLoop)
        return 0;
    const int nResult = host->ShowModal();
    Close();
    return nResult;
}

void CScreenPreviewSession::Close()
{
    CScreenPreviewHostWnd* host = m_pHost.get();
    if (!host)
        return;
    // Cleared first, so a nested Close finds no window and returns.
    m_pHost = nullptr;
    host->Hide();
    // Destroy may delete the window later, when the screens could be gone, so they are detached
    // now.
    host->DetachScreen();
    host->Destroy();
}
