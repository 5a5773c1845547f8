/*
 * Measures text with wx and repaints parts of the host for a canvas without real control windows.
 */
#include "screens/ui/screen_canvas_windows.h"

#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"

#include <wx/window.h>

bool CScreenCanvasWindows::MeasureText(const CQMFont& font, std::string_view text, CSize& extent)
{
    CWxTextMeasurer measurer;
    CRect rect;
    // A negative result means the measuring failed; extent then keeps what the caller had in it.
    if (CTextMeasurer(&measurer).CalcTextRect(font, rect, text,
                                              kDrawTextSingleLine | kDrawTextNoPrefix) < 0)
        return false;
    extent = {rect.Width(), rect.Height()};
    return true;
}

void CScreenCanvasWindows::InvalidateRect(const CRect& rect)
{
    if (m_pHost)
        m_pHost->RefreshRect(wxRect(rect.left, rect.top, rect.Width(), rect.Height()), true);
}
