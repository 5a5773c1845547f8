#include "foundation/ui/ui_thread_poster.h"

#include <wx/app.h>

CUiThreadPoster::CUiThreadPoster(wxWindow* window)
    : m_pWindow(std::make_shared<const wxWeakRef<wxWindow>>(window))
{
}

bool CUiThreadPoster::Post(std::function<void()> work) const
{
    if (!wxTheApp)
        return false;
    wxTheApp->CallAfter([window = m_pWindow, work = std::move(work)] {
        if (window->get())
            work();
    });
    return true;
}
