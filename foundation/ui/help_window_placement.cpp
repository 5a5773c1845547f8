#include "foundation/ui/help_window_placement.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

void CHelpWindowPlacement::FreeInput(wxTopLevelWindow& help)
{
    // While a dialog is modal the toolkit passes the close button and close key on only to
    // windows of the dialog kind.
    help.SetExtraStyle(help.GetExtraStyle() | wxTOPLEVEL_EX_DIALOG);
    GtkWidget* widget = help.GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    // A modal dialog holds the input of the windows of its group: in a group of its own the help
    // window keeps its clicks, keys and close requests, and holds nothing of the dialog's.
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(widget));
    // The window keeps the group alive from here.
    g_object_unref(group);
}

void CHelpWindowPlacement::MoveBeside(wxTopLevelWindow& help, wxWindow* opener)
{
    wxWindow* top = opener ? wxGetTopLevelParent(opener) : nullptr;
    if (!top || top == &help)
        return;
    const wxRect area = wxDisplay(top).GetClientArea();
    help.SetSize(Beside(top->GetScreenRect(), help.GetSize(), area));
}

void CHelpWindowPlacement::KeepInFrontOf(wxTopLevelWindow& help, wxTopLevelWindow& dialog)
{
    // Not made the dialog's own window: the toolkit would then hand it the dialog's clicks and
    // keys. Raised by the window system alone, which leaves the keyboard where it is.
    dialog.Bind(wxEVT_ACTIVATE, [target = wxWeakRef<wxTopLevelWindow>(&help)](wxActivateEvent& event) {
        event.Skip();
        GtkWidget* widget = target && target->IsShown() ? target->GetHandle() : nullptr;
        GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
        if (event.GetActive() && window)
            gdk_window_raise(window);
    });
}

wxRect CHelpWindowPlacement::Beside(const wxRect& opener, const wxSize& size, const wxRect& area)
{
    const int width = std::min(size.x, area.width);
    const int height = std::min(size.y, area.height);
    const int areaRight = area.x + area.width;
    const int roomRight = areaRight - (opener.x + opener.width);
    const int roomLeft = opener.x - area.x;
    int x = 0;
    if (width <= roomRight)
        x = opener.x + opener.width;
    else if (width <= roomLeft)
        x = opener.x - width;
    else
        x = roomRight >= roomLeft ? areaRight - width : area.x;
    x = std::max(area.x, std::min(x, areaRight - width));
    const int y = std::max(area.y, std::min(opener.y, area.y + area.height - height));
    return {x, y, width, height};
}
