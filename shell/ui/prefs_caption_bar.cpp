/*
 * Paints a caption over a cached gradient, with a second, embossed text at the right when one is
 * set. The setters only store values; OnPaint gets the bitmap and the caption font from
 * GetBackground and GetCaptionFont, which build them on demand. OnSize drops the bitmap and the
 * font setters drop the font, so a later paint makes them anew.
 */
#include "shell/ui/prefs_caption_bar.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

CPrefsCaptionBar::CPrefsCaptionBar(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(-1, 28), wxFULL_REPAINT_ON_RESIZE),
      m_TextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE))
{
    // wxAutoBufferedPaintDC requires this style, under which OnPaint has to cover the whole client
    // area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPrefsCaptionBar::OnPaint, this);
    Bind(wxEVT_SIZE, &CPrefsCaptionBar::OnSize, this);
}

void CPrefsCaptionBar::SetCaption(const wxString& text)
{
    m_strCaption = text;
    SetLabel(text); // what a screen reader reads
    Refresh();
}

void CPrefsCaptionBar::SetConstantText(const wxString& text)
{
    m_strConstant = text;
    Refresh();
}

// Takes the share d*d/(width*width) off each component, d being the distance from the last column.
// For a component of 212 and a width of 100, x = 99 keeps 212, x = 49 has d = 50 and gives 212 -
// 53 = 159, and x = 0 has d = 99 and gives 5.
wxColour CPrefsCaptionBar::FadeColour(const wxColour& face, int x, int width)
{
    if (width <= 0)
        return face;
    const long long d = std::clamp(width - 1 - x, 0, width);
    const long long w2 = static_cast<long long>(width) * width;
    const auto fade = [&](unsigned char component) {
        return static_cast<unsigned char>(std::max<long long>(0, component - component * d * d / w2));
    };
    return wxColour(fade(face.Red()), fade(face.Green()), fade(face.Blue()));
}

void CPrefsCaptionBar::OnSize(wxSizeEvent& event)
{
    m_Background = wxNullBitmap;
    event.Skip();
}

// Vertical bands from the right edge to the left, each 1/128 of the width.
const wxBitmap& CPrefsCaptionBar::GetBackground()
{
    const wxSize size = GetClientSize();
    // An empty client area leaves the bitmap invalid, and OnPaint then skips drawing it.
    if (m_Background.IsOk() || size.x <= 0 || size.y <= 0)
        return m_Background;
    m_Background.Create(size);
    wxMemoryDC dc(m_Background);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), size);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    // Below a width of 128 the division gives 0, and the minimum of 1 keeps the loop moving. At
    // 470 the band is 3 pixels wide and the last one, at the left, is 2.
    const int band = std::max(1, size.x / 128);
    for (int right = size.x; right > 0; right -= band) {
        const int left = std::max(0, right - band);
        dc.SetBrush(wxBrush(FadeColour(face, right - 1, size.x)));
        dc.DrawRectangle(left, 0, right - left, size.y);
    }
    // The bitmap must be released from this DC before OnPaint can draw it through another.
    dc.SelectObject(wxNullBitmap);
    return m_Background;
}

const wxFont& CPrefsCaptionBar::GetCaptionFont()
{
    if (!m_Font.IsOk()) {
        // The weight acts as a switch: 700 and above is bold, anything lower is normal.
        m_Font = wxFont(wxFontInfo(wxSize(0, m_nHeight)).FaceName(m_strFace).Bold(m_nWeight >= 700));
        if (!m_Font.IsOk())
            m_Font = GetFont().Bold();
    }
    return m_Font;
}

void CPrefsCaptionBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (const wxBitmap& background = GetBackground(); background.IsOk())
        dc.DrawBitmap(background, 0, 0);
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (!m_strConstant.empty()) {
        wxFont bold(wxFontInfo(wxSize(0, 18)).FaceName(m_strFace).Bold());
        dc.SetFont(bold.IsOk() ? bold : GetFont().Bold());
        const wxSize extent = dc.GetTextExtent(m_strConstant);
        const int x = size.x - extent.x - 5, y = (size.y - extent.y) / 2;
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT));
        // The light copy goes down first, one pixel right and down, so that the dark text covers
        // it and leaves only a lit edge.
        dc.DrawText(m_strConstant, x + 1, y + 1);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
        dc.DrawText(m_strConstant, x, y);
    }
    dc.SetFont(GetCaptionFont());
    dc.SetTextForeground(m_TextColour);
    const wxSize extent = dc.GetTextExtent(m_strCaption);
    dc.DrawText(m_strCaption, 5, (size.y - extent.y) / 2);
}
