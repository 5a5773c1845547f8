#pragma once
// What lies beneath a control window that draws no face of its own over its whole area (check
// boxes, radio buttons, group boxes): what the host paints there. A host that paints a screen
// (colours, style images, header and static texts) implements IHostBackground; over any other
// host the window takes the host's background colour.
#include <wx/dc.h>
#include <wx/window.h>

class IHostBackground {
public:
    virtual ~IHostBackground() = default;
    // Paints the host's background of hostRect (the host's client coordinates) into the DC with
    // hostRect's top-left corner at at.
    virtual void PaintBackground(wxDC& dc, const wxRect& hostRect, wxPoint at) = 0;
};

// Paints into rect of the DC (part of the window's client area, in the DC's coordinates, whose
// client (0, 0) lies at origin) what the window's host shows beneath that part.
inline void PaintHostBackground(wxWindow& window, wxDC& dc, const wxRect& rect, wxPoint origin)
{
    wxWindow* host = window.GetParent();
    if (auto* background = dynamic_cast<IHostBackground*>(host)) {
        const wxRect hostRect(window.GetPosition() + (rect.GetPosition() - origin), rect.GetSize());
        background->PaintBackground(dc, hostRect, rect.GetPosition());
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(host ? host->GetBackgroundColour() : window.GetBackgroundColour()));
    dc.DrawRectangle(rect);
}
