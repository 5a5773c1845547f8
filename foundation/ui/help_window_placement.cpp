#include "foundation/ui/help_window_placement.h"

#include <algorithm>
#include <functional>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/toplevel.h>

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

void CHelpWindowPlacement::StayAboveOwnerOf(wxTopLevelWindow& help, wxWindow* dialog)
{
    GtkWidget* widget = help.GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    wxWindow* owner = dialog && dialog->GetParent() ? wxGetTopLevelParent(dialog->GetParent()) : nullptr;
    const bool above = owner && owner != &help && GTK_IS_WINDOW(owner->GetHandle());
    gtk_window_set_transient_for(GTK_WINDOW(widget), above ? GTK_WINDOW(owner->GetHandle()) : nullptr);
}

void CHelpWindowPlacement::RaiseOnly(wxTopLevelWindow& help)
{
    GtkWidget* widget = help.GetHandle();
    if (GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr)
        gdk_window_raise(window);
}

void CHelpWindowPlacement::MoveBeside(wxTopLevelWindow& help, wxWindow* opener)
{
    wxWindow* top = opener ? wxGetTopLevelParent(opener) : nullptr;
    if (!top || top == &help)
        return;
    const wxRect area = wxDisplay(top).GetClientArea();
    help.SetSize(Beside(top->GetScreenRect(), help.GetSize(), area, ButtonsTop(*top)));
}

int CHelpWindowPlacement::ButtonsTop(wxWindow& window)
{
    const wxRect frame = window.GetScreenRect();
    int top = frame.GetBottom() + 1;
    std::function<void(wxWindow&)> walk = [&](wxWindow& parent) {
        for (wxWindow* child : parent.GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            if (dynamic_cast<wxButton*>(child) && child->GetScreenRect().y >= frame.GetBottom() - kButtonRowDepth)
                top = std::min(top, child->GetScreenRect().y);
            walk(*child);
        }
    };
    walk(window);
    return top;
}

wxRect CHelpWindowPlacement::Beside(const wxRect& opener, const wxSize& size, const wxRect& area, int buttonsTop)
{
    int width = std::min(size.x, area.width);
    int height = std::min(size.y, area.height);
    const int areaRight = area.x + area.width;
    const int roomRight = areaRight - (opener.x + opener.width);
    const int roomLeft = opener.x - area.x;
    // Too wide for either side: shrunk to the roomier one while it stays readable.
    const int room = std::max(roomRight, roomLeft);
    if (width > room && room >= kNarrowest)
        width = room;
    int x = 0;
    if (width <= roomRight)
        x = opener.x + opener.width;
    else if (width <= roomLeft)
        x = opener.x - width;
    else
        x = roomRight >= roomLeft ? areaRight - width : area.x;
    x = std::max(area.x, std::min(x, areaRight - width));
    const int y = std::max(area.y, std::min(opener.y, area.y + area.height - height));
    // Over the opener at worst: above its buttons, which stay in reach.
    const bool overOpener = x < opener.x + opener.width && x + width > opener.x;
    if (overOpener && y < buttonsTop)
        height = std::min(height, std::max(kLowest, buttonsTop - y));
    return {x, y, width, height};
}
