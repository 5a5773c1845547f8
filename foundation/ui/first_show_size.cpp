#include "foundation/ui/first_show_size.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void CFirstShowSize::Apply(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_realized(widget))
        return;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // GTK's mark of a widget never laid out; wx leaves it until the first show.
    const bool neverLaidOut =
        allocation.x == -1 && allocation.y == -1 && allocation.width == 1 && allocation.height == 1;
    if (!neverLaidOut)
        return;
    // The size the toolkit will ask the display for: the window's, less its frame.
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    if (width <= 1 || height <= 1)
        return;
    GtkAllocation shown{0, 0, width, height};
    gtk_widget_set_allocation(widget, &shown);
}
