/*
 * Loads the splash picture once in the constructor, fits the window to it and draws it on each
 * paint. Without a usable picture the window keeps its 400 by 300 size and paints nothing.
 */
#include "shell/ui/splash_dlg.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "foundation/ui/simple_image_painter.h"

#include <wx/dcclient.h>

CSplashDlg::CSplashDlg(wxWindow* parent, bool closable)
    : wxDialog(parent, wxID_ANY, "Ravolin", wxDefaultPosition, wxSize(400, 300), wxBORDER_NONE),
      m_bClosable(closable)
{
    const auto path = ResolvePathNoCase(AppContext().GetInstallFolder(), "Data\\splash.png");
    CRasterImage image;
    if (image.LoadFile(path.string()) == kImageOk) {
        const wxImage pixels = CSimpleImagePainter::ToWxImage(image);
        m_bLoaded = pixels.IsOk();
        if (m_bLoaded) {
            m_picture = wxBitmap(pixels);
            SetClientSize(m_picture.GetSize());
        }
    }
    Bind(wxEVT_PAINT, &CSplashDlg::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSplashDlg::OnClick, this);
    CentreOnScreen();
}

void CSplashDlg::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_bLoaded)
        dc.DrawBitmap(m_picture, 0, 0, false);
}

void CSplashDlg::OnClick(wxMouseEvent& event)
{
    event.Skip();
    if (!m_bClosable)
        return;
    // EndModal is valid only inside ShowModal. A splash shown with Show is hidden instead, not
    // destroyed, so its owner still holds a live window.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}
