/*
 * Draws a copy of a screen into a bitmap, sets that bitmap inside a painted window frame and hands
 * the result over as 24-bit pixels. Each step depends on the one before, and a step that fails
 * ends the work with the image empty.
 */
#include "designer/ui/screen_thumbnail_renderer.h"

#include "designer/screen_preview_start.h"
#include "designer/screen_window_frame.h"
#include "designer/ui/screen_preview_services.h"
#include "designer/ui/screen_window_frame_painter.h"
#include "foundation/raster_image.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/screen_document.h"
#include "screens/vyx_language_map.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include <cstring>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// The designer's language of the screen's document, or the default table while none is chosen (or
// the screen has no document); a screen without such a table keeps the one it has (nothing is
// reported for a picture).
void SelectDocumentLanguage(CVYXScreenBase& screen, const IScreenDocument* doc)
{
    const CVYXLanguageMap* language = doc ? doc->GetDesignLanguage() : nullptr;
    // With no language chosen, -1 and an empty secondary list are what the selector is asked for.
    const int32_t nPrimary = language ? language->m_nPrimary : -1;
    const std::vector<uint8_t> secondary =
        language ? language->m_aSecondary : std::vector<uint8_t>{};
    CLanguageSelector& selector = screen.GetLanguageSelector();
    if (selector.FindLanguageFile(nPrimary, secondary) || selector.FindDefaultLanguageFile())
        selector.SelectLanguage(nPrimary, secondary);
}

void CopyPixels(const wxImage& picture, CRasterImage& image)
{
    const auto width = static_cast<uint32_t>(picture.GetWidth());
    const auto height = static_cast<uint32_t>(picture.GetHeight());
    if (image.Allocate(width, height, 24) != kImageOk)
        return;
    // wxImage keeps three bytes a pixel with no padding between rows, so 100 by 50 pixels are
    // 15000 bytes. The copy relies on the allocated raster having the same layout and size.
    std::memcpy(image.GetPixels(), picture.GetData(), image.GetBufferSize());
}

} // namespace

void CScreenThumbnailRenderer::RenderScreen(CVYXScreenBase& screen, CRasterImage& image)
{
    // Freed first, so that each early return leaves an empty image and not the previous picture.
    image.FreePixels();
    const SScreenPreviewServices& services = ScreenPreviewServices();
    if (!services.paintScreen)
        return;
    std::unique_ptr<CVYXScreenBase> copy = CScreenLoader::CopyScreen(screen);
    if (!copy)
        return;
    SelectDocumentLanguage(*copy, screen.GetDocument());
    const wxBitmap picture = services.paintScreen(*copy);
    if (!picture.IsOk())
        return;
    const CScreenWindowFrame frame({picture.GetWidth(), picture.GetHeight()});
    const CSize size = frame.GetWindowSize();
    // The frame is worked out from the picture as client area, so the window bitmap is larger than
    // the picture.
    wxBitmap window(size.cx, size.cy, 24);
    {
        // The block ends the DC's life, which releases the bitmap before it is converted below.
        wxMemoryDC dc(window);
        CScreenWindowFramePainter::Paint(dc, frame,
                                         AnsiToWx(CScreenPreviewStart::WindowTitle(*copy)));
        const CRect client = frame.GetClientRect();
        dc.DrawBitmap(picture, client.left, client.top);
    }
    CopyPixels(window.ConvertToImage(), image);
    copy->DestroyWindows();
}
