#include "screens/ui/ctrl_progress_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/vyx_ctrl_progress_bar.h"

#include <algorithm>
#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(CCtrlProgressWnd, wxWindow)
    EVT_PAINT(CCtrlProgressWnd::OnPaint)
wxEND_EVENT_TABLE()

namespace {

// The inset of the bar from the frame.
constexpr int kInset = 3;

// Each band of 256 takes its share of the height and its step between the two colours.
void GradientVertical(wxDC& dc, const wxRect& rect, const wxColour& top, const wxColour& bottom)
{
    if (rect.height <= 0)
        return;
    dc.GradientFillLinear(rect, top, bottom, wxSOUTH);
}

// A cylinder: background to bar colour, the bar colour, bar colour back to the background.
void Shade(wxDC& dc, const wxRect& rect, const wxColour& bar, const wxColour& background)
{
    const int s = std::max(0, rect.height / 2 - 2);
    GradientVertical(dc, wxRect(rect.x, rect.y, rect.width, s), background, bar);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(bar));
    dc.DrawRectangle(rect.x, rect.y + s, rect.width, rect.height - 2 * s);
    GradientVertical(dc, wxRect(rect.x, rect.GetBottom() + 1 - s, rect.width, s), bar, background);
}

} // namespace

CCtrlProgressWnd::CCtrlProgressWnd(wxWindow* parent, CVYXCtrlProgressBar* control,
                                   const CProgressWindowSpec& desc,
                                   const CCtrlWindowContext& context)
    : m_Link(control, desc.nID, context, CtrlRelayKind::kLists),
      m_crBar(ColourFromRef(desc.colors.nBar)),
      m_crBackground(ColourFromRef(desc.colors.nBackground)),
      m_crBorder(ColourFromRef(desc.colors.nBorder)), m_crText(ColourFromRef(desc.colors.nText)),
      m_bSmooth(desc.bSmooth), m_bXPStyle(desc.bXPStyleBars),
      m_nLower(desc.nLower), m_nUpper(desc.nUpper),
      m_nPos(desc.nLower), m_strCaption(AnsiToWx(desc.text))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(desc.rect);
    Create(parent, WxIdOfCtrl(desc.nID), where.GetPosition(), where.GetSize(),
           wxFULL_REPAINT_ON_RESIZE);
    m_Link.Attach(*this);
    ApplyQMFont(*this, desc.font);
    if (!desc.bEnabled)
        Enable(false);
}

void CCtrlProgressWnd::SetRange(int32_t nLower, int32_t nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nPos = std::clamp(m_nPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
    Refresh();
}

void CCtrlProgressWnd::SetPos(int32_t nPos)
{
    if (nPos == m_nPos)
        return;
    m_nPos = nPos;
    Refresh();
}

void CCtrlProgressWnd::SetCaption(const wxString& caption)
{
    m_strCaption = caption;
    Refresh();
}

wxRect CCtrlProgressWnd::BarRect(const wxRect& client) const
{
    wxRect bar = client;
    bar.x += kInset;
    bar.width -= kInset + 1;
    bar.y += m_bXPStyle ? kInset : 2;
    bar.height -= (m_bXPStyle ? kInset : 2) + 2;
    return bar;
}

CProgressBlocks CCtrlProgressWnd::Blocks(const wxSize& client) const
{
    const wxRect bar = BarRect(wxRect(client));
    const double f = CProgressGeometry::Fraction(m_nPos, m_nLower, m_nUpper);
    return CProgressGeometry::Layout(bar.width, client.GetHeight(), m_bXPStyle, f);
}

wxRect CCtrlProgressWnd::BlockRect(const wxRect& bar, const CProgressBlocks& blocks, int i)
{
    const int nStep = blocks.nBlockLength + CProgressGeometry::kBlockGap;
    const int x = bar.x + i * nStep;
    if (i < blocks.nBlocks)
        return wxRect(x, bar.y, blocks.nBlockLength, bar.height);
    // The partial block runs from its place to one pixel before the bar's end.
    return wxRect(x, bar.y, std::max(0, bar.GetRight() - x), bar.height);
}

void CCtrlProgressWnd::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CCtrlProgressWnd::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetFont(GetFont());
    DrawBackground(dc, rect);
    DrawBar(dc, rect);
    DrawCaption(dc, rect);
}

void CCtrlProgressWnd::DrawBackground(wxDC& dc, const wxRect& client)
{
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(wxBrush(m_crBackground));
    if (!m_bXPStyle) {
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(client);
        return;
    }
    dc.SetPen(wxPen(m_crBorder));
    dc.DrawRoundedRectangle(client.x + 1, client.y + 1, client.width - 1, client.height - 1, 2.5);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(client, 2.5);
}

void CCtrlProgressWnd::DrawChunk(wxDC& dc, const wxRect& rect)
{
    if (rect.width <= 0)
        return;
    if (m_bXPStyle) {
        Shade(dc, rect, m_crBar, m_crBackground);
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_crBar));
    dc.DrawRectangle(rect);
}

void CCtrlProgressWnd::DrawBar(wxDC& dc, const wxRect& client)
{
    const wxRect bar = BarRect(client);
    const CProgressBlocks blocks = Blocks(client.GetSize());
    dc.SetClippingRegion(bar);
    if (m_bSmooth) {
        DrawChunk(dc, wxRect(bar.x, bar.y, blocks.nFilled, bar.height));
    } else {
        for (int i = 0; i < blocks.nBlocks; ++i)
            DrawChunk(dc, BlockRect(bar, blocks, i));
        if (blocks.bPartialLast)
            DrawChunk(dc, BlockRect(bar, blocks, blocks.nBlocks));
    }
    dc.DestroyClippingRegion();
}

void CCtrlProgressWnd::DrawCaption(wxDC& dc, const wxRect& rect)
{
    if (m_strCaption.empty())
        return;
    dc.SetTextForeground(m_crText);
    dc.DrawLabel(m_strCaption, rect, wxALIGN_CENTER);
}

void CProgressWindowHandle::SetCaption(std::string_view text)
{
    if (CCtrlProgressWnd* window = Wnd())
        window->SetCaption(AnsiToWx(std::string(text)));
}

void CProgressWindowHandle::RedrawNow()
{
    if (CCtrlProgressWnd* window = Wnd()) {
        window->Refresh();
        window->Update();
    }
}
