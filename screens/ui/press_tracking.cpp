/*
 * Follows one button press from Press through Move to Release, which answers whether it was a
 * click.
 */
#include "screens/ui/press_tracking.h"

#include <wx/window.h>

void CPressTracking::Press(wxWindow& window)
{
    window.SetFocus();
    m_bTracking = true;
    m_bMouseInside = true;
    if (!window.HasCapture())
        window.CaptureMouse();
    window.Refresh();
}

bool CPressTracking::Release(wxWindow& window, const wxPoint& at)
{
    if (!m_bTracking)
        return false;
    // Cleared before the mouse is let go, so IsPressed is already false from here on.
    m_bTracking = false;
    if (window.HasCapture())
        window.ReleaseMouse();
    const bool bInside = window.GetClientRect().Contains(at);
    window.Refresh();
    return bInside;
}

bool CPressTracking::Move(bool bInside)
{
    if (!m_bTracking || bInside == m_bMouseInside)
        return false;
    m_bMouseInside = bInside;
    return true;
}
