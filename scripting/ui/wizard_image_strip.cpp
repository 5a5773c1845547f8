/*
 * Paints a picture stretched to a fixed-width strip, caching the scaled bitmap between paints.
 */
#include "scripting/ui/wizard_image_strip.h"

#include "foundation/ui/simple_image_painter.h"

#include <wx/dcbuffer.h>

namespace {

constexpr int kStripWidth = 138;

} // namespace

CWizardImageStrip::CWizardImageStrip(wxWindow* parent, const std::string& imagePath)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kStripWidth, -1))
{
    // wxAutoBufferedPaintDC needs this style, and it must be set before the first paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(kStripWidth, -1));
    // A nonzero result is a failure; the pixels are freed so that OnPaint draws only the
    // background.
    if (!imagePath.empty() && m_Image.LoadFile(imagePath) != 0)
        m_Image.FreePixels();
    Bind(wxEVT_PAINT, &CWizardImageStrip::OnPaint, this);
}

void CWizardImageStrip::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxSize size = GetClientSize();
    if (!m_Image.HasImage() || size.x <= 0 || size.y <= 0)
        return;
    if (m_Fitted.IsOk() && m_Fitted.GetSize() == size) {
        dc.DrawBitmap(m_Fitted, 0, 0);
        return;
    }
    // Scaling starts from a copy of the loaded picture, so repeated resizing does not add up
    // losses.
    CRasterImage fitted;
    if (fitted.CopyFrom(m_Image) != 0 ||
        fitted.Resize({static_cast<uint32_t>(size.x), static_cast<uint32_t>(size.y)}, 0) != 0)
        return;
    m_Fitted = wxBitmap(CSimpleImagePainter::ToWxImage(fitted));
    dc.DrawBitmap(m_Fitted, 0, 0);
}
