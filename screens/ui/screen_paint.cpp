/*
 * Turns the items CScreenPainter builds into drawing calls, in list order, so that later items
 * cover earlier ones. Fills, images and header texts are drawn directly. A control item goes
 * through PaintControl, which draws static texts itself and hands other controls to the caller's
 * painter, as far as which allows. The images passed in serve twice: for building the items and
 * for finding the picture of an image slot.
 */
#include "screens/ui/screen_paint.h"

#include "foundation/simple_image.h"
#include "foundation/ui/simple_image_painter.h"
#include "screens/ctrl_window.h"
#include "screens/ui/screen_paint_color.h"
#include "screens/ui/screen_paint_text.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"


namespace {

const CSimpleImage* ImageOf(const CScreenPaintImages& images, ScreenImageSlot slot)
{
    switch (slot) {
    case ScreenImageSlot::TitleBanner: return images.pTitleBanner;
    case ScreenImageSlot::SideBanner: return images.pSideBanner;
    case ScreenImageSlot::Body: return images.pBody;
    }
    // Reached for a value outside the three slots; Paint skips an item whose image is null.
    return nullptr;
}

void PaintStaticText(wxDC& dc, CVYXCtrlStaticText& label, CPoint offset)
{
    CStaticTextDrawing drawing;
    if (!label.GetDrawing(offset, drawing))
        return;
    uint32_t flags = kDrawTextWordBreak | kDrawTextExpandTabs;
    if (drawing.bNoPrefix)
        flags |= kDrawTextNoPrefix;
    CScreenPaintText::Draw(dc, drawing.font, drawing.rect, drawing.strText, flags,
                           drawing.crText);
}

bool HasLiveWindow(const CVYXCtrlBase& control)
{
    const ICtrlWindow* window = control.GetWindow();
    return window && window->IsWindow();
}

void PaintControl(wxDC& dc, CVYXCtrlBase& control, CPoint origin, IScreenCtrlPainter& controls,
                  CScreenPaint::EControls which)
{
    // Stands before the scrolling text's Draw, so painting a background for a child window does
    // not hand a browser its page again.
    if (which == CScreenPaint::EControls::Beneath && control.GetType() != kCtrlStaticText)
        return;
    // A browser in design mode is given its page again whenever the screen paints.
    if (auto* scrolling = dynamic_cast<CVYXCtrlScrollingText*>(&control))
        scrolling->Draw();
    if (!control.IsVisible())
        return;
    if (control.GetType() == kCtrlStaticText) {
        if (auto* label = dynamic_cast<CVYXCtrlStaticText*>(&control))
            PaintStaticText(dc, *label, origin);
        return;
    }
    // A live child window paints itself. With All this test is passed over, so a bitmap gets the
    // control even when its window exists.
    if (which == CScreenPaint::EControls::WithoutWindow && HasLiveWindow(control))
        return;
    controls.PaintControl(dc, control, origin);
}

} // namespace

void CScreenPaint::Paint(wxDC& dc, CVYXScreenBase& screen, const CScreenPaintImages& images,
                         CPoint origin, IScreenCtrlPainter& controls, EControls which)
{
    const std::vector<CScreenPaintItem> items =
        CScreenPainter::BuildPaintItems(screen, images, origin);
    // Fills and control painters change the pen and brush, so the caller's are kept here and put
    // back after the last item.
    const wxPen previousPen = dc.GetPen();
    const wxBrush previousBrush = dc.GetBrush();
    for (const CScreenPaintItem& item : items) {
        switch (item.kind) {
        case ScreenPaintKind::Fill: FillColorRect(dc, item.rect, item.crColor); break;
        case ScreenPaintKind::Image:
            if (const CSimpleImage* image = ImageOf(images, item.image))
                CSimpleImagePainter::Draw(*image, &dc, item.rect.left, item.rect.top);
            break;
        case ScreenPaintKind::Text:
            CScreenPaintText::Draw(dc, item.font, item.rect, item.strText, item.nFormat,
                                   item.crColor);
            break;
        case ScreenPaintKind::Control:
            if (item.pControl)
                PaintControl(dc, *item.pControl, origin, controls, which);
            break;
        }
    }
    dc.SetPen(previousPen);
    dc.SetBrush(previousBrush);
}
