#include "foundation/ui/focus_ring.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

void CFocusRing::Attach(wxWindow* holder, wxWindow* target)
{
    auto repaint = [holder](wxFocusEvent& event) {
        event.Skip();
        holder->Refresh();
    };
    target->Bind(wxEVT_SET_FOCUS, repaint);
    target->Bind(wxEVT_KILL_FOCUS, repaint);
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
