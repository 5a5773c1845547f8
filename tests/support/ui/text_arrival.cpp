#include "tests/support/ui/text_arrival.h"

#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <string>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/window.h>

namespace UiTest {

// A small window that hands its text to any drag begun on it.
class CTextArrival::CDragSource {
public:
    CDragSource()
    {
        // Out of the window manager's hands: placed where it is put, never given the keyboard.
        m_pWindow = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_set_default_size(GTK_WINDOW(m_pWindow), 90, 40);
        gtk_window_move(GTK_WINDOW(m_pWindow), 0, 0);
        m_pGroup = gtk_window_group_new();
        gtk_window_group_add_window(m_pGroup, GTK_WINDOW(m_pWindow));
        GtkWidget* handle = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(handle), gtk_label_new("drag"));
        gtk_container_add(GTK_CONTAINER(m_pWindow), handle);
        gtk_drag_source_set(handle, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_source_add_text_targets(handle);
        g_signal_connect(handle, "drag-begin", G_CALLBACK(&CDragSource::OnBegin), this);
        g_signal_connect(handle, "drag-data-get", G_CALLBACK(&CDragSource::OnDataGet), this);
        g_signal_connect(handle, "drag-end", G_CALLBACK(&CDragSource::OnEnd), this);
        m_pHandle = handle;
        gtk_widget_show_all(m_pWindow);
    }
    ~CDragSource()
    {
        gtk_widget_destroy(m_pWindow);
        g_object_unref(m_pGroup);
    }
    CDragSource(const CDragSource&) = delete;
    CDragSource& operator=(const CDragSource&) = delete;

    // The middle of the handle on the screen, once the window is shown there above the others.
    bool Centre(wxPoint* at) const
    {
        GdkWindow* window = gtk_widget_get_window(m_pHandle);
        if (!window || !gdk_window_is_viewable(window))
            return false;
        gdk_window_raise(gtk_widget_get_window(m_pWindow));
        int x = 0;
        int y = 0;
        gdk_window_get_origin(window, &x, &y);
        GtkAllocation size;
        gtk_widget_get_allocation(m_pHandle, &size);
        *at = wxPoint(x + size.width / 2, y + size.height / 2);
        return true;
    }

    std::string m_strText;
    bool m_bBegun = false;
    bool m_bEnded = false;
    GdkDragContext* m_pContext = nullptr;

private:
    static void OnBegin(GtkWidget*, GdkDragContext* context, CDragSource* self)
    {
        self->m_bBegun = true;
        self->m_pContext = context;
    }
    static void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, CDragSource* self)
    {
        gtk_selection_data_set_text(data, self->m_strText.c_str(), static_cast<gint>(self->m_strText.size()));
    }
    static void OnEnd(GtkWidget*, GdkDragContext*, CDragSource* self)
    {
        self->m_bEnded = true;
        self->m_pContext = nullptr;
    }

    GtkWidget* m_pWindow = nullptr;
    GtkWidget* m_pHandle = nullptr;
    GtkWindowGroup* m_pGroup = nullptr;
};

namespace {

bool PutOnClipboard(const wxString& text, bool primary)
{
    wxTheClipboard->UsePrimarySelection(primary);
    bool put = false;
    if (wxTheClipboard->Open()) {
        put = wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return put;
}

} // namespace

wxPoint TextPointOf(wxWindow* box)
{
    // Inside the box's padding, where its text begins.
    const wxRect rect = box->GetScreenRect();
    return wxPoint(rect.x + std::min(20, rect.width / 4), rect.y + rect.height / 2);
}

const char* CTextArrival::NameOf(EPath path)
{
    switch (path) {
    case EPath::kCtrlV:
        return "Ctrl+V";
    case EPath::kPrimarySelection:
        return "middle-click";
    case EPath::kDrop:
        return "drop";
    }
    return "";
}

CTextArrival::CTextArrival() = default;
CTextArrival::~CTextArrival() = default;

bool CTextArrival::Put(EPath path, const wxString& text, wxWindow* box)
{
    switch (path) {
    case EPath::kCtrlV:
        return PutOnClipboard(text, false) && CKeyDriver::Press('v', wxMOD_CONTROL);
    case EPath::kPrimarySelection:
        // Selecting text in a box makes it the primary selection: the text goes there last.
        // Each click a little beside the last, so that two never make a double click.
        m_bShifted = !m_bShifted;
        return PutOnClipboard(text, true) &&
               Click(TextPointOf(box) + wxPoint(m_bShifted ? 8 : 0, 0), wxMOUSE_BTN_MIDDLE);
    case EPath::kDrop:
        return Drop(text, TextPointOf(box));
    }
    return false;
}

bool CTextArrival::Drop(const wxString& text, wxPoint at)
{
    if (!m_pSource)
        m_pSource = std::make_unique<CDragSource>();
    CDragSource& source = *m_pSource;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    source.m_strText.assign(utf8.data(), utf8.length());
    source.m_bBegun = false;
    source.m_bEnded = false;
    wxPoint from;
    if (!WaitFor([&] { return source.Centre(&from); }))
        return false;
    MovePointer(from);
    if (!PressButton(wxMOUSE_BTN_LEFT))
        return false;
    // Past the toolkit's drag threshold, the drag begins.
    for (int step = 1; step <= 4 && !source.m_bBegun; ++step) {
        MovePointer(from + wxPoint(8 * step, 8 * step));
        WaitForQueuedEvents();
    }
    if (!WaitFor([&] { return source.m_bBegun; }))
        return false;
    // Over the box until the box has answered that it takes the drop.
    MovePointer(at + wxPoint(1, 0));
    MovePointer(at);
    const bool accepted = WaitFor([&] {
        return source.m_pContext && gdk_drag_context_get_dest_window(source.m_pContext) &&
               gdk_drag_context_get_selected_action(source.m_pContext) != 0;
    });
    ReleaseButtonOfDrag(wxMOUSE_BTN_LEFT);
    if (!WaitFor([&] { return source.m_bEnded; }))
        return false;
    return accepted && WaitForQueuedEvents();
}

} // namespace UiTest
