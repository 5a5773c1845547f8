// A window hidden after it was shown leaves the frame the toolkit expects of the next window as it
// was: the window manager clears a hidden window's frame extents, which says nothing of frames.
#include "foundation/ui/withdrawn_frame_extents.h"

#include "tests/support/ui/ui_test_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

namespace {

// The frame the toolkit expects around a new framed window, as it is before the window shows.
wxSize ExpectedFrame()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame probe", wxDefaultPosition, wxSize(320, 240));
    const wxSize frameSize = frame->GetSize() - frame->GetClientSize();
    frame->Destroy();
    return frameSize;
}

// Whether the window manager has cleared the frame extents of the window: zero on every side.
bool ExtentsCleared(wxWindow* window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(display, GDK_WINDOW_XID(gdkWindow), XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                                        0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    bool cleared = false;
    if (read == Success && data && count == 4) {
        const auto* sides = reinterpret_cast<const long*>(data);
        cleared = sides[0] == 0 && sides[1] == 0 && sides[2] == 0 && sides[3] == 0;
    }
    if (data)
        XFree(data);
    return cleared;
}

} // namespace

TEST(WithdrawnFrameExtents, AWindowOpenedAfterAHiddenOneKnowsItsFrameAndShowsItsContentWhole)
{
    const wxSize frameSize = ExpectedFrame();
    ASSERT_GT(frameSize.y, 0) << "the first window of the run taught the toolkit no frame";

    auto* hidden = new wxDialog(nullptr, wxID_ANY, "Shown, then hidden", wxDefaultPosition, wxSize(300, 200));
    hidden->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(hidden)) << "the first dialog was not shown";
    hidden->Hide();
    ASSERT_TRUE(UiTest::WaitFor([hidden] { return ExtentsCleared(hidden); }))
        << "the window manager kept the hidden dialog's frame extents";
    // The change has reached the toolkit once its own connection has made a round trip.
    gdk_display_sync(gdk_display_get_default());
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(ExpectedFrame(), frameSize);

    // A frame opened next is laid out at its own size, not at a placeholder that gives its list's
    // scroll bars less than their minimum (the toolkit reports that as an assertion).
    auto* next = new wxFrame(nullptr, wxID_ANY, "Next", wxDefaultPosition, wxSize(520, 260));
    auto* list = new wxListCtrl(next, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Name");
    for (int row = 0; row < 30; ++row)
        list->InsertItem(row, wxString::Format("Row %d", row));
    next->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(next)) << "the next frame was not placed";
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(next->GetSize(), wxSize(520, 260));
    next->Destroy();
    hidden->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.IsEmpty(); })) << "the dialogs were not closed";
}
