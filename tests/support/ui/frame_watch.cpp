#include "tests/support/ui/frame_watch.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace UiTest {

CFrameWatch::CFrameWatch(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GdkWindow* gdk = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    GdkFrameClock* clock = gdk && gdk_window_is_viewable(gdk) ? gdk_window_get_frame_clock(gdk) : nullptr;
    if (!clock)
        return;
    // Held: a window closed meanwhile takes its clock with it. A frame ends with "after-paint"
    // whether or not it painted; the layout the window had pending runs before it.
    m_pClock = GDK_FRAME_CLOCK(g_object_ref(clock));
    m_nHandler = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](int* count) { ++*count; }),
                                          m_pFrames.get());
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
}

CFrameWatch::~CFrameWatch()
{
    if (!m_pClock)
        return;
    // A window destroyed meanwhile has disposed of its clock, which took its handlers with it.
    if (g_signal_handler_is_connected(m_pClock, m_nHandler))
        g_signal_handler_disconnect(m_pClock, m_nHandler);
    g_object_unref(m_pClock);
}

bool CFrameWatch::Ran() const
{
    if (!m_pClock || *m_pFrames == 0)
        return false;
    gdk_display_sync(gdk_display_get_default());
    return true;
}

} // namespace UiTest
