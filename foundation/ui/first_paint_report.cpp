/*
 * Reports a window's first paint through two GTK signals that share one global record. The
 * window's "draw" signal sets a flag, and the frame clock's "after-paint" signal acts only once
 * that flag is set, then disconnects both and resets the record. TakeFromEnvironment supplies the
 * descriptor that Install is given.
 */
#include "foundation/ui/first_paint_report.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <gtk/gtk.h>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <wx/toplevel.h>

namespace {

// One report per process: the main window's first paint.
struct SReport {
    int m_nFd = -1;
    GtkWidget* m_pWidget = nullptr;
    GdkFrameClock* m_pClock = nullptr;
    gulong m_nDrawHandler = 0;
    gulong m_nPaintHandler = 0;
    bool m_bDrawn = false;
};

SReport g_Report;

gboolean OnDrawn(GtkWidget*, cairo_t*, gpointer)
{
    g_Report.m_bDrawn = true;
    // FALSE lets the remaining draw handlers run.
    return FALSE;
}

// A paint cycle ended: the first in which the window drew is reported, once its drawing is on
// the display.
void OnAfterPaint(GdkFrameClock*, gpointer)
{
    if (!g_Report.m_bDrawn)
        return;
    gdk_display_sync(gtk_widget_get_display(g_Report.m_pWidget));
    constexpr std::string_view kLine = "painted\n";
    ssize_t written = -1;
    do
        written = ::write(g_Report.m_nFd, kLine.data(), kLine.size());
    while (written < 0 && errno == EINTR);
    g_signal_handler_disconnect(g_Report.m_pWidget, g_Report.m_nDrawHandler);
    g_signal_handler_disconnect(g_Report.m_pClock, g_Report.m_nPaintHandler);
    g_Report = SReport();
}

} // namespace

std::optional<int> CFirstPaintReport::TakeFromEnvironment()
{
    const char* text = std::getenv(kVariable);
    if (!text)
        return std::nullopt;
    const std::string_view value(text);
    int fd = -1;
    // The text lies in the environment itself, so it is parsed before the variable is removed. "7"
    // gives 7, while "7x", "-1" and an empty value give nothing.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), fd);
    unsetenv(kVariable);
    if (error != std::errc() || end != value.data() + value.size() || fd < 0)
        return std::nullopt;
    return fd;
}

void CFirstPaintReport::Install(wxTopLevelWindow& window, int fd)
{
    GtkWidget* widget = window.GetHandle();
    GdkFrameClock* clock = widget ? gtk_widget_get_frame_clock(widget) : nullptr;
    // A widget has a frame clock only once it is realized. A second call is ignored while a report
    // is pending.
    if (!clock || g_Report.m_pWidget)
        return;
    g_Report.m_nFd = fd;
    g_Report.m_pWidget = widget;
    g_Report.m_pClock = clock;
    g_Report.m_nDrawHandler = g_signal_connect_after(widget, "draw", G_CALLBACK(OnDrawn), nullptr);
    g_Report.m_nPaintHandler = g_signal_connect_after(clock, "after-paint", G_CALLBACK(OnAfterPaint), nullptr);
}
