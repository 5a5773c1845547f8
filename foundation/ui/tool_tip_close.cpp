#include "foundation/ui/tool_tip_close.h"

#include <cstring>
#include <gtk/gtk.h>
#include <wx/modalhook.h>

namespace {

class CModalOpening final : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override
    {
        CToolTipClose::Now();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

void CToolTipClose::Now()
{
    // The toolkit keeps its tooltip in a popup window of its own; hidden, the tooltip counts as
    // closed, and the next pause of the pointer over a window shows the window's own again.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* window = GTK_WIDGET(item->data);
        if (std::strcmp(G_OBJECT_TYPE_NAME(window), "GtkTooltipWindow") == 0 && gtk_widget_get_visible(window))
            gtk_widget_hide(window);
    }
    g_list_free(windows);
}

void CToolTipClose::BeforeModalDialogs()
{
    static CModalOpening* s_pHook = nullptr;
    if (s_pHook)
        return;
    // Lives as long as the program, in the hooks' list.
    s_pHook = new CModalOpening;
    s_pHook->Register();
}
