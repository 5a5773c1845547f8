/*
 * Draws a themed push button by hand and turns mouse and key input into a wxEVT_BUTTON for its
 * owner. The pressed flag links the two halves: the mouse handlers set and clear it, and painting
 * shifts image, text and arrow by one pixel while it is set. Setters that change the space needed
 * also invalidate the best size, which is computed from label, bitmap and arrow width.
 */
#include "foundation/ui/drop_down_button.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace {

constexpr int kImageLeft = 5;
constexpr int kImageSize = 16;
constexpr int kTextGap = 10;
constexpr int kArrowInset = 5;

} // namespace

CDropDownButton::CDropDownButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                 const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS)
{
    // The label comes before SetInitialSize, which measures it for whichever dimension the caller
    // left at the default.
    SetLabel(label);
    SetName(wxStripMenuCodes(label));
    // wxAutoBufferedPaintDC requires this background style, and OnPaint clears the whole area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &CDropDownButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        m_bPressed = true;
        // With the mouse captured, a release outside the button still arrives here and ends the
        // pressed look.
        CaptureMouse();
        SetFocus();
        Refresh();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        if (HasCapture())
            ReleaseMouse();
        const bool wasPressed = m_bPressed;
        // The pressed state is cleared before Click, because the owner's handler runs inside that
        // call and may keep a menu open for a while.
        m_bPressed = false;
        Refresh();
        if (wasPressed && GetClientRect().Contains(event.GetPosition()))
            Click();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        // No button release will follow a lost capture, so the press is dropped without a click.
        m_bPressed = false;
        Refresh();
    });
    // The keys handled here are not skipped and go no further; others are skipped so that Tab and
    // the like keep working.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_DOWN)
            Click();
        else
            event.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) { Refresh(); event.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { Refresh(); event.Skip(); });
}

void CDropDownButton::SetBitmap(const wxBitmap& bitmap)
{
    m_bitmap = bitmap;
    InvalidateBestSize();
    Refresh();
}

void CDropDownButton::SetArrowStyle(int style)
{
    m_nArrowStyle = style;
    Refresh();
}

void CDropDownButton::SetArrowWidth(int width)
{
    m_nArrowWidth = width;
    InvalidateBestSize();
    Refresh();
}

// For a button 100 by 30 at the origin and an arrow width of 15, the arrow area starts at x 85.
// Pointing down, the rows run from (88, 12), 9 pixels wide, to (92, 16), 1 pixel wide. Pointing
// right, they all start at x 90, from y 10 to y 18. A pressed button moves them by one pixel both
// ways.
std::vector<wxRect> CDropDownButton::ArrowRows(int style, int arrowWidth, const wxRect& button, bool pressed)
{
    const int shift = pressed ? 1 : 0;
    const int left = button.GetRight() + 1 - arrowWidth + shift;
    std::vector<wxRect> rows;
    if (style == kArrowDown) {
        // 9, 7, 5, 3, 1 pixels, each row one pixel further in: pointing down.
        const int top = button.y + (button.height - 5) / 2 + shift;
        const int x0 = left + (arrowWidth - 9) / 2;
        for (int i = 0; i < 5; ++i)
            rows.emplace_back(x0 + i, top + i, 9 - 2 * i, 1);
        return rows;
    }
    // 1, 2, 3, 4, 5, 4, 3, 2, 1 pixels from the area's left edge: pointing right.
    const int top = button.y + (button.height - 9) / 2 + shift;
    for (int i = 0; i < 9; ++i)
        rows.emplace_back(left + kArrowInset, top + i, 5 - std::abs(4 - i), 1);
    return rows;
}

wxSize CDropDownButton::DoGetBestClientSize() const
{
    wxClientDC dc(const_cast<CDropDownButton*>(this));
    dc.SetFont(GetFont());
    const wxSize text = dc.GetTextExtent(wxStripMenuCodes(GetLabel()));
    // A text 40 by 16 with a bitmap gives 5 + 26 + 40 + 8 + 15 = 94 by 28; without one the width
    // is 78.
    const int image = m_bitmap.IsOk() ? kImageSize + kTextGap : kTextGap;
    return wxSize(kImageLeft + image + text.x + 8 + m_nArrowWidth, std::max(text.y, kImageSize) + 12);
}

void CDropDownButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect area = GetClientRect();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    int flags = m_bPressed ? static_cast<int>(wxCONTROL_PRESSED) : 0;
    if (HasFocus())
        flags |= wxCONTROL_FOCUSED;
    if (!IsEnabled())
        flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawPushButton(this, dc, area, flags);

    const int shift = m_bPressed ? 1 : 0;
    int textLeft = kImageLeft + kTextGap;
    if (m_bitmap.IsOk()) {
        dc.DrawBitmap(m_bitmap, kImageLeft + shift, (area.height - kImageSize) / 2 + 2 + shift, true);
        textLeft = kImageLeft + kImageSize + kTextGap;
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour()
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // A fixed sample sets the height, so the label's own letters do not move the text up or down.
    const int sampleHeight = dc.GetTextExtent("ABC123").y;
    dc.DrawText(wxStripMenuCodes(GetLabel()), textLeft + shift, (area.height - sampleHeight) / 2 + 1 + shift);

    // Without a pen each rectangle is just its fill, which keeps the rows at their exact widths.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const wxRect& row : ArrowRows(m_nArrowStyle, m_nArrowWidth, area, m_bPressed))
        dc.DrawRectangle(row);
}

void CDropDownButton::Click()
{
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}
