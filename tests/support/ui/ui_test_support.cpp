#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include "tests/support/ui/frame_watch.h"
#include "tests/support/ui/key_driver.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/window.h>
#include <gdk/gdkx.h>
#include <cstring>
#include <gtk/gtk.h>
#include <memory>
#include <ostream>
#include <string>
#include <wx/toplevel.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// Between rounds of events the toolkit waits on the server, a timer or another thread: the pause
// leaves them the processor.
constexpr auto kPumpPause = std::chrono::milliseconds(2);

// One round: the toolkit's waiting events, queued calls, idle handlers.
void PumpOnce()
{
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// The pointer left over a control shows that control's hover look and, a moment later, its tooltip
// in the picture; the display's far corner lies outside the windows tests open.
void ParkPointer()
{
    const wxSize display = wxGetDisplaySize();
    UiTest::MovePointer(wxPoint(display.x - 1, display.y - 1));
}

// The pointer's own connection: the toolkit's is read by its loop, this one only sends.
Display* PointerDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

unsigned XButtonOf(int button)
{
    return button == wxMOUSE_BTN_RIGHT ? 3 : button == wxMOUSE_BTN_MIDDLE ? 2 : 1;
}

// How many presses and releases of each X button have reached a widget of the program, counted
// as the toolkit hands them out (a press or release passed up to a parent counts again: only a
// change of the count is read); and the releases that ended a double click.
struct SButtonCounts {
    std::array<unsigned, 4> m_aPresses{};
    std::array<unsigned, 4> m_aReleases{};
    std::array<unsigned, 4> m_aDoubleClickReleases{};
    std::array<bool, 4> m_aLastPressDouble{};
};

const GdkEventButton* ButtonEvent(guint count, const GValue* values)
{
    return count > 1 ? static_cast<const GdkEventButton*>(g_value_get_boxed(&values[1])) : nullptr;
}

gboolean CountPress(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
{
    const GdkEventButton* event = ButtonEvent(count, values);
    auto& counts = *static_cast<SButtonCounts*>(data);
    if (event && event->button < counts.m_aPresses.size()) {
        ++counts.m_aPresses[event->button];
        // The toolkit follows a double click's second press with a press of this type.
        counts.m_aLastPressDouble[event->button] = event->type == GDK_2BUTTON_PRESS;
    }
    return TRUE;
}

gboolean CountRelease(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
{
    const GdkEventButton* event = ButtonEvent(count, values);
    auto& counts = *static_cast<SButtonCounts*>(data);
    if (event && event->button < counts.m_aReleases.size()) {
        ++counts.m_aReleases[event->button];
        if (counts.m_aLastPressDouble[event->button])
            ++counts.m_aDoubleClickReleases[event->button];
    }
    return TRUE;
}

// The time and place of the last press the driver sent.
struct SLastPress {
    std::chrono::steady_clock::time_point m_At;
    wxPoint m_Point{-1000, -1000};
};
SLastPress g_LastPress;

// Whether a press at the point now could make a double click with the last one: near it, as the
// toolkit's double-click area reaches (its width, centred on the first press).
bool MayPairWithLastPress(wxPoint at)
{
    const int reachX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_X));
    const int reachY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_Y));
    return std::abs(at.x - g_LastPress.m_Point.x) <= reachX && std::abs(at.y - g_LastPress.m_Point.y) <= reachY;
}

// Counted from the first use to the end of the program.
const SButtonCounts& ButtonCounts()
{
    static SButtonCounts counts;
    static const bool hooked = [] {
        g_signal_add_emission_hook(g_signal_lookup("button-press-event", GTK_TYPE_WIDGET), 0, &CountPress, &counts,
                                   nullptr);
        g_signal_add_emission_hook(g_signal_lookup("button-release-event", GTK_TYPE_WIDGET), 0, &CountRelease,
                                   &counts, nullptr);
        return true;
    }();
    (void)hooked;
    return counts;
}

// Sends the button's events by XTest (clicks times a press and a release, or a lone press or
// release) and waits until the counts have changed and what the events queued has run.
bool SendButton(int button, bool bPress, bool bRelease, int clicks, const std::array<unsigned, 4>& counts,
                std::chrono::milliseconds timeout)
{
    Display* display = PointerDisplay();
    if (!display)
        return false;
    const unsigned xButton = XButtonOf(button);
    const unsigned before = counts[xButton];
    if (bPress)
        g_LastPress = {std::chrono::steady_clock::now(), wxGetMousePosition()};
    for (int i = 0; i < clicks; ++i) {
        if (bPress)
            XTestFakeButtonEvent(display, xButton, True, CurrentTime);
        if (bRelease)
            XTestFakeButtonEvent(display, xButton, False, CurrentTime);
    }
    UiTest::HandOver(display);
    return UiTest::WaitFor([&counts, xButton, before] { return counts[xButton] != before; }, timeout) &&
           UiTest::WaitForQueuedEvents(timeout);
}

std::string SaveScreenArea(const wxRect& rect, const std::string& name)
{
    if (rect.width <= 0 || rect.height <= 0)
        return {};
    wxImage image = UiTest::CaptureScreen(rect);
    if (!image.IsOk())
        return {};
    std::error_code ec;
    std::filesystem::create_directories(TestSourceDir() + "/out/screenshots", ec);
    const std::string path = TestSourceDir() + "/out/screenshots/" + name + ".png";
    return image.SaveFile(path, wxBITMAP_TYPE_PNG) ? path : std::string();
}

// Whether a window on the way from the X server's input focus up to the root matches.
bool InputFocusWithin(GdkDisplay* gdkDisplay, const std::function<bool(Window)>& matches)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    // The focus window may go while it is looked at: its error is no failure of the test.
    gdk_x11_display_error_trap_push(gdkDisplay);
    Window window = None;
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    bool inside = false;
    while (!inside && window != None && window != PointerRoot) {
        inside = matches(window);
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        window = window == root ? None : parent;
    }
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    return inside;
}

// Whether the X server's input focus is on the window or below it: the toolkit gives a top-level
// window's focus to a child window of its own.
bool InputFocusIsIn(GdkWindow* top)
{
    const Window wanted = GDK_WINDOW_XID(top);
    return InputFocusWithin(gdk_window_get_display(top), [wanted](Window window) { return window == wanted; });
}

} // namespace

void PrintTo(const wxSize& size, std::ostream* out)
{
    *out << size.x << "x" << size.y;
}

void PrintTo(const wxPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

void PrintTo(const wxRect& rect, std::ostream* out)
{
    *out << rect.width << "x" << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace UiTest {

// The X server's own pixels: the toolkit's screen DC keeps a snapshot of the first capture.
wxImage CaptureScreen(const wxRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    wxImage image;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width,
                             rect.height, AllPlanes, ZPixmap);
    if (shot) {
        image.Create(rect.width, rect.height);
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return done();
        PumpOnce();
        if (done())
            return true;
        std::this_thread::sleep_for(kPumpPause);
    }
    return true;
}

// The server has handled what the connection sent once it has answered it, and has queued the
// events that caused for the toolkit; once it has answered the toolkit too, the toolkit has read
// them, and one round dispatches them.
void HandOver(Display* sender)
{
    XSync(sender, False);
    gdk_display_sync(gdk_display_get_default());
    PumpOnce();
}

bool WaitForQueuedEvents(std::chrono::milliseconds timeout)
{
    // Shared: the call may run after a timeout ended this function.
    auto handled = std::make_shared<bool>(false);
    wxTheApp->CallAfter([handled] { *handled = true; });
    return WaitFor([handled] { return *handled; }, timeout);
}

void MovePointer(wxPoint screenPoint)
{
    Display* display = PointerDisplay();
    if (!display)
        return;
    XTestFakeMotionEvent(display, -1, screenPoint.x, screenPoint.y, CurrentTime);
    HandOver(display);
}

void ClickButton(int button)
{
    Display* display = PointerDisplay();
    if (!display)
        return;
    const unsigned xButton = XButtonOf(button);
    XTestFakeButtonEvent(display, xButton, True, CurrentTime);
    XTestFakeButtonEvent(display, xButton, False, CurrentTime);
    HandOver(display);
}

namespace {

// The pointer goes to the point once the window there has run a frame, so that the click lands
// where the program placed that window.
bool PointAt(wxPoint screenPoint, std::chrono::milliseconds timeout)
{
    if (wxWindow* under = wxFindWindowAtPoint(screenPoint); under && !WaitForFrame(under, timeout))
        return false;
    MovePointer(screenPoint);
    return true;
}

// A press near the last one within the double-click time would make a double click with it (even
// the last one of a window since closed): a single click or a drag waits until that time has
// passed, as a person's next click comes later. False when the wait did not end in the timeout.
bool PastDoubleClickTime(wxPoint screenPoint, std::chrono::milliseconds timeout)
{
    if (!MayPairWithLastPress(screenPoint))
        return true;
    const auto paired =
        g_LastPress.m_At + std::chrono::milliseconds(std::max(0, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
    return WaitFor([paired] { return std::chrono::steady_clock::now() > paired; }, timeout);
}

} // namespace

bool Click(wxPoint screenPoint, int button, std::chrono::milliseconds timeout)
{
    return PastDoubleClickTime(screenPoint, timeout) && PointAt(screenPoint, timeout) &&
           SendButton(button, true, true, 1, ButtonCounts().m_aReleases, timeout);
}

bool ClickWindowManagerFrame(wxPoint screenPoint, std::chrono::milliseconds timeout)
{
    MovePointer(screenPoint);
    if (!WaitFor([screenPoint] { return wxGetMousePosition() == screenPoint; }, timeout))
        return false;
    ClickButton(wxMOUSE_BTN_LEFT);
    return true;
}

bool DoubleClick(wxPoint screenPoint, int button, std::chrono::milliseconds timeout)
{
    // Both clicks go at once: the toolkit pairs them by the server's times, however late they
    // reach the program.
    return PointAt(screenPoint, timeout) &&
           SendButton(button, true, true, 2, ButtonCounts().m_aDoubleClickReleases, timeout);
}

bool PressButton(int button, std::chrono::milliseconds timeout)
{
    return SendButton(button, true, false, 1, ButtonCounts().m_aPresses, timeout);
}

bool ReleaseButton(int button, std::chrono::milliseconds timeout)
{
    return SendButton(button, false, true, 1, ButtonCounts().m_aReleases, timeout);
}

namespace {

} // namespace

bool PressAndDrag(wxPoint from, wxPoint to, int steps, std::chrono::milliseconds timeout)
{
    if (!PastDoubleClickTime(from, timeout))
        return false;
    // The window the press goes to gets every move of the drag.
    wxWindow* pressed = wxFindWindowAtPoint(from);
    if (!pressed || !PointAt(from, timeout) || !PressButton(wxMOUSE_BTN_LEFT, timeout))
        return false;
    wxPoint last = from;
    for (int step = 1; step <= steps; ++step) {
        const wxPoint at = from + (to - from) * step / steps;
        // A step too short to move the pointer makes no motion.
        if (at == last)
            continue;
        last = at;
        MovePointer(at);
        // The toolkit holds a move back until the next frame of the window it is for, merging the
        // moves it gets meanwhile into one: the frame hands this one on before the next is made.
        if (!WaitFor([at] { return wxGetMousePosition() == at; }, timeout) || !WaitForFrame(pressed, timeout) ||
            !WaitForQueuedEvents(timeout))
            return false;
    }
    return true;
}

void ReleaseButtonOfDrag(int button)
{
    Display* display = PointerDisplay();
    if (!display)
        return;
    XTestFakeButtonEvent(display, XButtonOf(button), False, CurrentTime);
    HandOver(display);
}

bool WaitUntilPlaced(wxWindow* window, std::chrono::milliseconds timeout)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top)
        return false;
    const auto mapped = [top] {
        GdkWindow* gdk = top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
        return gdk && gdk_window_is_viewable(gdk);
    };
    if (!WaitFor(mapped, timeout))
        return false;
    // Between two looks the window paints itself once more and the server answers the toolkit, so
    // each look sees every move the server had reported by then.
    wxRect placed;
    bool painted = true;
    const bool settled = WaitFor([window, top, &placed, &painted] {
        const wxRect now = window->GetScreenRect();
        if (now == placed)
            return true;
        placed = now;
        painted = Repaint({top});
        return !painted;
    }, timeout);
    return settled && painted;
}

bool WaitUntilActive(wxWindow* window, std::chrono::milliseconds timeout)
{
    if (!WaitUntilPlaced(window, timeout))
        return false;
    auto* frame = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
    if (!frame)
        return true;
    const auto active = [frame] { return frame->IsActive() && HasKeyboard(frame); };
    if (active())
        return true;
    frame->Raise();
    return WaitFor(active, timeout);
}

bool FocusWithKeyboard(wxWindow* window, std::chrono::milliseconds timeout)
{
    window->SetFocus();
    return WaitUntilActive(window, timeout);
}

bool WaitForWindowManager(std::chrono::milliseconds timeout)
{
    // What the toolkit sent has reached the server, and the window manager's share of it is queued
    // for the window manager before the question below.
    gdk_display_sync(gdk_display_get_default());
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // Asked for the frame extents of a window it does not manage, the window manager answers in
    // a property of that window, once it has handled what was queued for it before.
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    bool answered = false;
    WaitFor([&] {
        XEvent event;
        while (!answered && XCheckTypedWindowEvent(display, probe, PropertyNotify, &event))
            answered = event.xproperty.atom == extents;
        return answered;
    }, timeout);
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return answered;
}

namespace {

Window TopLevelXid(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GdkWindow* gdk = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return gdk ? GDK_WINDOW_XID(gdk) : None;
}

// The windows a window-manager property of the root window names (at most maxCount), in its order.
std::vector<Window> RootWindowList(const char* property, long maxCount)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0, maxCount,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) != Success || !data)
        return {};
    const auto* windows = reinterpret_cast<const Window*>(data);
    std::vector<Window> list(windows, windows + count);
    XFree(data);
    return list;
}

} // namespace

bool ActiveForWindowManager(wxWindow* window)
{
    const Window wanted = TopLevelXid(window);
    const std::vector<Window> active = RootWindowList("_NET_ACTIVE_WINDOW", 1);
    return wanted != None && active.size() == 1 && active.front() == wanted;
}

bool StackedAbove(wxWindow* upper, wxWindow* lower)
{
    // The window manager's list of the windows it manages, from the bottom of the stack up.
    const std::vector<Window> stack = RootWindowList("_NET_CLIENT_LIST_STACKING", 4096);
    const auto above = std::find(stack.begin(), stack.end(), TopLevelXid(upper));
    const auto below = std::find(stack.begin(), stack.end(), TopLevelXid(lower));
    return above != stack.end() && below != stack.end() && above > below;
}

wxSize SizeOnServer(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    GdkWindow* gdk = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    if (!gdk)
        return wxSize();
    // A round trip: what the toolkit queued for the server goes first.
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), &root, &x, &y, &width, &height, &border, &depth);
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

bool HasKeyboard(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || !gtk_window_is_active(GTK_WINDOW(widget)))
        return false;
    GdkWindow* gdk = gtk_widget_get_window(widget);
    return gdk && InputFocusIsIn(gdk);
}

bool InputFocusInProgram()
{
    GdkDisplay* display = gdk_display_get_default();
    // The toolkit knows the root window too, which is no window of the program's.
    const Window root = DefaultRootWindow(GDK_DISPLAY_XDISPLAY(display));
    return InputFocusWithin(display, [display, root](Window window) {
        return window != root && gdk_x11_window_lookup_for_display(display, window) != nullptr;
    });
}

void UseClassicScrollBars(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

std::vector<std::string> TabsNotShownWhole(wxBookCtrlBase* book)
{
    std::vector<std::string> missing;
    GtkWidget* widget = book->GetHandle();
    if (!widget || !GTK_IS_NOTEBOOK(widget))
        return missing;
    GtkNotebook* notebook = GTK_NOTEBOOK(widget);
    GtkAllocation row;
    gtk_widget_get_allocation(widget, &row);
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
        GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
        GtkAllocation shown;
        gtk_widget_get_allocation(tab, &shown);
        int needed = 0;
        gtk_widget_get_preferred_width(tab, nullptr, &needed);
        const bool whole = gtk_widget_get_child_visible(tab) && gtk_widget_get_mapped(tab) && shown.width >= needed &&
                           shown.x >= row.x && shown.x + shown.width <= row.x + row.width;
        if (!whole)
            missing.push_back(book->GetPageText(static_cast<size_t>(i)).utf8_string());
    }
    return missing;
}

bool WaitForFrame(wxWindow* window, std::chrono::milliseconds timeout)
{
    const CFrameWatch frame(window);
    return frame.Asked() && WaitFor([&frame] { return frame.Ran(); }, timeout);
}

bool Repaint(const std::vector<wxWindow*>& windows)
{
    struct SClock {
        GdkFrameClock* clock;
        gulong handler;
        std::shared_ptr<int> paints;
    };
    std::vector<SClock> clocks;
    bool shown = true;
    for (wxWindow* window : windows) {
        wxWindow* top = wxGetTopLevelParent(window);
        GdkWindow* gdk = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
        GdkFrameClock* clock = gdk ? gdk_window_get_frame_clock(gdk) : nullptr;
        if (!clock) {
            shown = false;
            break;
        }
        auto paints = std::make_shared<int>(0);
        const gulong handler = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](int* count) { ++*count; }),
                                                        paints.get());
        // Held: a window closed meanwhile takes its clock with it.
        clocks.push_back({GDK_FRAME_CLOCK(g_object_ref(clock)), handler, paints});
        window->Refresh();
    }
    const bool painted = shown && WaitFor([&clocks] {
        for (const SClock& clock : clocks) {
            if (*clock.paints == 0)
                return false;
        }
        return true;
    }, std::chrono::seconds(10));
    for (const SClock& clock : clocks) {
        // A window destroyed meanwhile has disposed of its clock, which took its handlers with it.
        if (g_signal_handler_is_connected(clock.clock, clock.handler))
            g_signal_handler_disconnect(clock.clock, clock.handler);
        g_object_unref(clock.clock);
    }
    gdk_display_sync(gdk_display_get_default());
    return painted;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name)
{
    ParkPointer();
    window->Raise();
    if (!WaitForQueuedEvents() || !Repaint({window}))
        return {};
    return SaveScreenArea(window->GetScreenRect(), name);
}

std::string SaveScreenshotOfArea(const std::vector<wxWindow*>& windows, const std::string& name)
{
    ParkPointer();
    wxRect area;
    for (wxWindow* window : windows)
        area = area.IsEmpty() ? window->GetScreenRect() : area.Union(window->GetScreenRect());
    if (!WaitForQueuedEvents() || !Repaint(windows))
        return {};
    return SaveScreenArea(area, name);
}

std::string PictureFault(const std::string& path, const wxSize& size)
{
    if (path.empty())
        return "no picture was saved";
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG))
        return path + " does not read as a PNG picture";
    if (image.GetSize() != size)
        return wxString::Format("%s is %d x %d, the window %d x %d", path, image.GetWidth(), image.GetHeight(),
                                size.GetWidth(), size.GetHeight())
            .ToStdString();
    const unsigned char* pixels = image.GetData();
    const size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    for (size_t i = 3; i < bytes; i += 3) {
        if (pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2])
            return {};
    }
    return path + " is a single colour";
}

bool TypeText(const wxString& text)
{
    return CKeyDriver::Type(text) && WaitForQueuedEvents();
}

std::string ConfigHome()
{
    const char* home = std::getenv("XDG_CONFIG_HOME");
    return home ? home : "";
}

CDesktopCaretBlink::CDesktopCaretBlink(bool bBlink, int nTimeoutSeconds)
{
    GtkSettings* settings = gtk_settings_get_default();
    g_object_get(settings, "gtk-cursor-blink", &m_nSavedBlink, "gtk-cursor-blink-timeout", &m_nSavedTimeout, nullptr);
    g_object_set(settings, "gtk-cursor-blink", bBlink ? TRUE : FALSE, "gtk-cursor-blink-timeout", nTimeoutSeconds,
                 nullptr);
}

CDesktopCaretBlink::~CDesktopCaretBlink()
{
    g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", m_nSavedBlink, "gtk-cursor-blink-timeout",
                 m_nSavedTimeout, nullptr);
}

} // namespace UiTest

namespace {

// The toolkit's tooltip window while it shows; null otherwise.
GtkWidget* ShownToolTipWindow()
{
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !shown; item = item->next) {
        auto* window = GTK_WIDGET(item->data);
        if (std::strcmp(G_OBJECT_TYPE_NAME(window), "GtkTooltipWindow") == 0 && gtk_widget_get_visible(window))
            shown = window;
    }
    g_list_free(windows);
    return shown;
}

// The texts of the labels inside the widget, in their order.
std::string LabelText(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return gtk_label_get_text(GTK_LABEL(widget));
    if (!GTK_IS_CONTAINER(widget))
        return {};
    std::string text;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        text += LabelText(GTK_WIDGET(child->data));
    g_list_free(children);
    return text;
}

} // namespace

bool UiTest::ToolTipShown()
{
    return ShownToolTipWindow() != nullptr;
}

wxString UiTest::ShownToolTipText()
{
    GtkWidget* window = ShownToolTipWindow();
    return window ? wxString::FromUTF8(LabelText(window)) : wxString();
}
