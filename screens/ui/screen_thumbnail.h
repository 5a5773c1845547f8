#pragma once
// A screen painted into a bitmap without any window, for the designer's thumbnails: every
// control is drawn by the control painter, since no control window can paint into a bitmap.
// A screen that a canvas shows keeps that layout; any other is laid out for the bitmap first,
// in design mode, with a host that makes no windows.
#include "screens/screen_geometry.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class CVYXScreenBase;
class IScreenCtrlPainter;

class CScreenThumbnail {
public:
    // The screen at its own size (size for a screen laid out here); controls is the painter of
    // the controls, null for CScreenPaintControls. The style images are prepared and drawn.
    static wxBitmap Paint(CVYXScreenBase& screen, wxSize size = wxSize(497, 362),
                          IScreenCtrlPainter* controls = nullptr);
    // The picture shrunk (or grown) to the size with a smooth filter.
    static wxBitmap Scale(const wxBitmap& picture, wxSize size);
};
