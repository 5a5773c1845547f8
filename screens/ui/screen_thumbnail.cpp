#include "screens/ui/screen_thumbnail.h"

#include "screens/screen_host.h"
#include "screens/ui/screen_canvas_windows.h"
#include "screens/ui/screen_paint.h"
#include "screens/ui/screen_paint_controls.h"
#include "screens/ui/style_images.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// The host of screens laid out for a bitmap: always there (a screen keeps a pointer to the host
// of its last layout), a client area of the bitmap's size, no windows, text measured with wx.
class CThumbnailHost : public IScreenHost {
public:
    static CThumbnailHost& Get()
    {
        static CThumbnailHost host;
        return host;
    }

    bool IsWindow() const override { return true; }
    CRect GetClientRect() const override { return m_rcClient; }
    // Nothing is selected on a bitmap.
    void PostSelectionMessage(int32_t) override {}
    ICtrlWindowFactory& CtrlWindows() override { return m_Windows; }
    // Without windows there is no focus to move.
    void TabToNextControl(CVYXScreenBase&, bool, ICtrlWindow*) override {}
    void MoveRadioSelection(CVYXScreenBase&, int, ICtrlWindow*) override {}

    CRect m_rcClient;

private:
    CThumbnailHost() : m_Windows(nullptr) {}
    CScreenCanvasWindows m_Windows;
};

// A shown screen's host is a live window other than the thumbnail host.
bool IsShownElsewhere(const CVYXScreenBase& screen)
{
    const IScreenHost* parent = screen.GetParentWindow();
    return parent && parent != &CThumbnailHost::Get() && parent->IsWindow();
}

} // namespace

wxBitmap CScreenThumbnail::Paint(CVYXScreenBase& screen, wxSize size,
                                 IScreenCtrlPainter* controls)
{
    if (!IsShownElsewhere(screen)) {
        CThumbnailHost& host = CThumbnailHost::Get();
        host.m_rcClient = {0, 0, size.GetWidth(), size.GetHeight()};
        screen.Layout(&host, true, host.m_rcClient, 0);
        // Controls reach their screen's style and fonts through it; a screen never shown has
        // not told them yet.
        for (const auto& control : screen.GetControls())
            if (!control->GetScreen())
                control->SetScreen(&screen);
    }
    const CRect rect = screen.GetScreenRect();
    if (rect.IsEmpty())
        return {};
    wxBitmap picture(rect.Width(), rect.Height(), 24);
    wxMemoryDC dc(picture);
    CScreenStyleImages images;
    images.LoadStyleImages(screen);
    CScreenPaintControls defaultControls;
    CScreenPaint::Paint(dc, screen, images.Images(), {-rect.left, -rect.top},
                        controls ? *controls : defaultControls, CScreenPaint::EControls::All);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

wxBitmap CScreenThumbnail::Scale(const wxBitmap& picture, wxSize size)
{
    if (!picture.IsOk() || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return {};
    return wxBitmap(picture.ConvertToImage().Scale(size.GetWidth(), size.GetHeight(),
                                                   wxIMAGE_QUALITY_HIGH));
}
