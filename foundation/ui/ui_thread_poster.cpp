/*
 * Checks a shared weak window reference when the work's turn comes on the UI thread, not when it
 * is queued, so a window destroyed in between stops its work.
 */
#include "foundation/ui/ui_thread_poster.h"

#include <wx/app.h>
#include <wx/thread.h>

CUiThreadPoster::CUiThreadPoster(wxWindow* window)
    : m_pWindow(std::make_shared<const wxWeakRef<wxWindow>>(window))
{
}

bool CUiThreadPoster::Post(std::function<void()> work) const
{
    if (!wxTheApp)
        return false;
    wxTheApp->CallAfter([window = m_pWindow, work = std::move(work)] {
        // A null pointer means the poster has no window; an emptied reference means its window has
        // gone.
        if (!window || window->get())
            work();
    });
    return true;
}

void CUiThreadPoster::RunOrPost(std::function<void()> work) const
{
    if (!wxThread::IsMain()) {
        Post(std::move(work));
        return;
    }
    if (!m_pWindow || m_pWindow->get())
        work();
}
