#include "foundation/ui/withdrawn_frame_extents.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <unordered_set>
#endif

namespace {

#ifdef GDK_WINDOWING_X11
// The windows shown at least once and not destroyed. A window not yet shown is withdrawn too, but
// the extents it is told then are the window manager's answer to the toolkit's question before
// the first show, which the toolkit waits for.
std::unordered_set<Window> g_Shown;

// The change of the frame extents of a window hidden after it was shown is dropped before the
// toolkit sees it; every other event goes on.
GdkFilterReturn DropWithdrawnExtents(GdkXEvent* native, GdkEvent*, gpointer)
{
    const auto* event = static_cast<const XEvent*>(native);
    if (event->type == MapNotify) {
        g_Shown.insert(event->xmap.window);
        return GDK_FILTER_CONTINUE;
    }
    if (event->type == DestroyNotify) {
        g_Shown.erase(event->xdestroywindow.window);
        return GDK_FILTER_CONTINUE;
    }
    if (event->type != PropertyNotify || event->xproperty.state != PropertyNewValue)
        return GDK_FILTER_CONTINUE;
    static const Atom extents = gdk_x11_get_xatom_by_name("_NET_FRAME_EXTENTS");
    if (event->xproperty.atom != extents || !g_Shown.count(event->xproperty.window))
        return GDK_FILTER_CONTINUE;
    GdkWindow* window = gdk_x11_window_lookup_for_display(gdk_display_get_default(), event->xproperty.window);
    const bool withdrawn = window && (gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN);
    return withdrawn ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}
#endif

} // namespace

void CWithdrawnFrameExtents::Ignore()
{
#ifdef GDK_WINDOWING_X11
    static bool s_bInstalled = false;
    GdkDisplay* display = gdk_display_get_default();
    if (s_bInstalled || !display || !GDK_IS_X11_DISPLAY(display))
        return;
    s_bInstalled = true;
    gdk_window_add_filter(nullptr, DropWithdrawnExtents, nullptr);
#endif
}
