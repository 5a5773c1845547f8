#include "foundation/ui/help_window_placement.h"

#include "foundation/ui/dialog_placement.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/toplevel.h>

namespace {

void LeaveOutOfModalGrabs(wxTopLevelWindow& help)
{
    GtkWindow* window = GTK_WINDOW(help.GetHandle());
    if (!gtk_window_has_group(window)) {
        GtkWindowGroup* group = gtk_window_group_new();
        gtk_window_group_add_window(group, window);
        g_object_unref(group);
    }
}

// Beside the dialog, on the side with more room, narrowed to that room if need be; over it only
// when neither side has room for a readable page.
void MoveBeside(wxTopLevelWindow& help, const wxRect& dialog)
{
    constexpr int kGap = 8;
    constexpr int kNarrowest = 400;
    const wxRect area = wxDisplay(&help).GetClientArea();
    const int right = area.GetRight() - dialog.GetRight() - kGap;
    const int left = dialog.x - kGap - area.x;
    const int room = std::max(right, left);
    if (room < kNarrowest)
        return;
    const wxRect now = help.GetRect();
    const int width = std::min(now.width, room);
    const int x = right >= left ? dialog.GetRight() + 1 + kGap : dialog.x - kGap - width;
    help.SetSize(x, dialog.y, width, now.height);
}

// Above the innermost modal dialog on screen and beside it.
void StayBesideFrontDialog(wxTopLevelWindow& help)
{
    auto* dialog = wxDynamicCast(CDialogPlacement::FrontWindow(nullptr), wxDialog);
    if (!dialog || !dialog->IsModal() || dialog == &help)
        return;
    gtk_window_set_transient_for(GTK_WINDOW(help.GetHandle()), GTK_WINDOW(dialog->GetHandle()));
    // A dialog shown modally after the help window was made disabled every other window.
    help.Enable();
    MoveBeside(help, dialog->GetScreenRect());
}

} // namespace

void CHelpWindowPlacement::Place(wxTopLevelWindow& help)
{
    LeaveOutOfModalGrabs(help);
    StayBesideFrontDialog(help);
    KeepOnScreen(help);
}

void CHelpWindowPlacement::KeepOnScreen(wxTopLevelWindow& window)
{
    const wxRect area = wxDisplay(&window).GetClientArea();
    const wxRect now = window.GetRect();
    const int width = std::min(now.width, area.width);
    const int height = std::min(now.height, area.height);
    const int x = std::max(area.x, std::min(now.x, area.GetRight() + 1 - width));
    const int y = std::max(area.y, std::min(now.y, area.GetBottom() + 1 - height));
    if (wxRect(x, y, width, height) != now)
        window.SetSize(x, y, width, height);
}
