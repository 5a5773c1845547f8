/*
 * Paints a screen's picture into a window it does not own, by binding to that window's paint and
 * size events. A show request travels as an instance ID through a posted call to the model, and
 * the paint handler then asks the model for a picture for the client area.
 */
#include "designer/ui/screen_preview_view.h"

#include "foundation/ui/simple_image_painter.h"
#include "screens/vyx_screen_base.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/window.h>

CScreenPreviewView::CScreenPreviewView(wxWindow& window) : m_Window(window)
{
    // wxAutoBufferedPaintDC needs this style; OnPaint fills the whole client area itself.
    m_Window.SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_Window.Bind(wxEVT_PAINT, &CScreenPreviewView::OnPaint, this);
    m_Window.Bind(wxEVT_SIZE, &CScreenPreviewView::OnSize, this);
}

void CScreenPreviewView::PostShowScreen(CVYXScreenBase* screen, ScreenFinder owner)
{
    // The ID is captured instead of the pointer, because the screen may be deleted before the
    // posted call runs; 0 means no screen.
    const uint64_t nInstanceId = screen ? screen->GetInstanceId() : 0;
    m_Window.CallAfter(
        [this, nInstanceId, owner = std::move(owner)] { ShowScreen(nInstanceId, owner); });
}

void CScreenPreviewView::SetRenderer(IScreenPreviewRenderer* renderer)
{
    m_pRenderer = renderer ? renderer : &m_ThumbnailRenderer;
}

void CScreenPreviewView::ShowScreen(uint64_t nInstanceId, const ScreenFinder& owner)
{
    m_Model.ShowScreen(nInstanceId, owner, *m_pRenderer);
    m_Window.Refresh();
}

void CScreenPreviewView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(&m_Window);
    const wxSize client = m_Window.GetClientSize();
    // One shadow-coloured line all round: the highlight edge of a sunken frame has the colour of
    // the dialog's face on GTK themes, so the box seemed cut off at its right and bottom.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(wxPoint(0, 0), client);

    const auto picture = m_Model.PreparePicture({client.GetWidth(), client.GetHeight()});
    if (!picture)
        return;
    const wxImage pixels = CSimpleImagePainter::ToWxImage(*picture->image);
    // An image that cannot be converted leaves just the empty frame.
    if (pixels.IsOk())
        dc.DrawBitmap(wxBitmap(pixels), picture->at.x, picture->at.y);
}

void CScreenPreviewView::OnSize(wxSizeEvent& event)
{
    m_Window.Refresh();
    // Skipped so that the window's own size handling still runs.
    event.Skip();
}
