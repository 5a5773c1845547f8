#include "foundation/ui/focus_ring.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <set>

namespace {

// The windows whose focus a ring shows, each until it is destroyed.
std::set<const wxWindow*>& Targets()
{
    static std::set<const wxWindow*> targets;
    return targets;
}

} // namespace

void CFocusRing::Attach(wxWindow* holder, wxWindow* target)
{
    auto repaint = [holder](wxFocusEvent& event) {
        event.Skip();
        holder->Refresh();
    };
    target->Bind(wxEVT_SET_FOCUS, repaint);
    target->Bind(wxEVT_KILL_FOCUS, repaint);
    Targets().insert(target);
    target->Bind(wxEVT_DESTROY, [target](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == target)
            Targets().erase(target);
    });
    holder->Bind(wxEVT_PAINT, [holder, target](wxPaintEvent&) {
        wxPaintDC dc(holder);
        if (wxWindow::FindFocus() != target)
            return;
        wxRect ring = holder == target ? wxRect(holder->GetClientSize())
                                       : target->GetRect().Inflate(kWidth);
        ring.Deflate(kWidth / 2);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), kWidth));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(ring);
    });
}

bool CFocusRing::IsAttached(const wxWindow* target)
{
    return Targets().count(target) != 0;
}
