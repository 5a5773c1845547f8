/*
 * Shows a group box as a child window: the host's background first, then the etched frame, then
 * the caption over a gap in the frame's top line. The constructor ties the window to its control
 * through the link. CGroupBoxHandle passes new texts and fonts on while the window exists, and
 * repaints it because the frame's position follows the caption's height.
 */
#include "screens/ui/qm_group_box.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/host_background.h"
#include "screens/vyx_ctrl_group_box.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(CQMGroupBox, wxWindow)
    EVT_PAINT(CQMGroupBox::OnPaint)
wxEND_EVENT_TABLE()

CQMGroupBox::CQMGroupBox(wxWindow* parent, CVYXCtrlGroupBox* control, bool bDesignMode,
                         const wxString& caption, const CRect& rect, int32_t nID,
                         const CCtrlWindowContext& context)
    : m_Link(control, nID, context, CtrlRelayKind::kButtons)
{
    m_Link.FixDesignMode(bDesignMode);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(rect);
    // The base class was default-constructed, so the window comes into being here, after its
    // background style is set.
    Create(parent, WxIdOfCtrl(nID), where.GetPosition(), where.GetSize(),
           wxFULL_REPAINT_ON_RESIZE);
    SetLabel(caption);
    m_Link.Attach(*this);
    // The frame lies beneath the controls it groups.
    Lower();
}

void CQMGroupBox::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CQMGroupBox::Paint(wxDC& dc, const wxRect& rect)
{
    PaintHostBackground(*this, dc, rect, rect.GetPosition());
    dc.SetFont(GetFont());
    const wxString caption = CaptionOf(GetLabel());
    const wxSize extent = dc.GetTextExtent(caption);
    const int nTop = rect.y + extent.y / 2;
    // Etched: a shadow line with a highlight line one pixel right and down.
    const wxRect frame(rect.x, nTop, rect.width - 1, rect.height - (nTop - rect.y) - 1);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawRectangle(wxRect(frame.GetPosition() + wxPoint(1, 1), frame.GetSize()));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(frame);
    if (caption.empty())
        return;
    const wxRect label(rect.x + 8, rect.y, extent.x + 4, extent.y);
    // Painting the host again breaks the frame's line behind the caption, so it must come after
    // both rectangles.
    PaintHostBackground(*this, dc, label, rect.GetPosition());
    dc.SetTextForeground(IsEnabled() ? GetParent()->GetForegroundColour()
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    dc.DrawText(caption, label.x + 2, label.y);
}

void CGroupBoxHandle::SetWindowText(std::string_view text)
{
    if (CQMGroupBox* window = Wnd()) {
        window->SetLabel(AnsiToWx(std::string(text)));
        window->Refresh();
    }
}

void CGroupBoxHandle::SetFont(const CQMFont& font)
{
    if (CQMGroupBox* window = Wnd()) {
        ApplyQMFont(*window, font);
        window->Refresh();
    }
}
