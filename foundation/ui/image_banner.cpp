/*
 * Paints a picture file stretched to the whole client area, without keeping its proportions.
 * Naming a path only drops what was loaded; the next paint reads the file and scales it. The
 * scaled bitmap is then reused until the client size changes.
 */
#include "foundation/ui/image_banner.h"

#include "foundation/ui/simple_image_painter.h"

#include <filesystem>
#include <wx/dcbuffer.h>

CImageBanner::CImageBanner(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CImageBanner::OnPaint, this);
}

void CImageBanner::SetImagePath(const std::string& path)
{
    m_strImagePath = path;
    m_image.FreePixels();
    m_bLoaded = m_bTried = false;
    m_picture = wxBitmap();
    Refresh();
}

void CImageBanner::SetBorder(bool border)
{
    m_bBorder = border;
    Refresh();
}

const wxBitmap& CImageBanner::Picture()
{
    // Set before loading, so a file that fails is not read again at each paint; calling
    // SetImagePath again, even with the same path, allows another try.
    if (!m_bTried) {
        m_bTried = true;
        // With an error code, exists() reports a failure as false instead of throwing inside the
        // paint handler.
        std::error_code error;
        m_bLoaded = !m_strImagePath.empty() && std::filesystem::exists(m_strImagePath, error) &&
                    m_image.LoadFile(m_strImagePath) == kImageOk;
    }
    const wxSize client = GetClientSize();
    if (!m_bLoaded || client.x <= 0 || client.y <= 0 || (m_picture.IsOk() && m_picture.GetSize() == client))
        return m_picture;
    // Scaled from the loaded pixels each time the size changes, so growing loses no detail.
    wxImage pixels = CSimpleImagePainter::ToWxImage(m_image);
    if (pixels.IsOk() && pixels.GetSize() != client)
        pixels.Rescale(client.x, client.y, wxIMAGE_QUALITY_HIGH);
    m_picture = pixels.IsOk() ? wxBitmap(pixels) : wxBitmap();
    return m_picture;
}

void CImageBanner::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (const wxBitmap& picture = Picture(); picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, true);
    // Drawn last, or the picture would cover the frame.
    if (m_bBorder) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(GetClientRect());
    }
}
