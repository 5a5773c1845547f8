#pragma once
// Draws the client's window around a screen (CScreenWindowFrame): the raised dialog frame, the
// caption in the active-caption gradient with the title in bold, and the close box, in the
// colours of the client's classic window look, whatever the desktop the designer runs on.
#include <wx/string.h>

class CScreenWindowFrame;
class wxDC;

class CScreenWindowFramePainter {
public:
    // Paints the frame, caption and close box; the client area is left as it is.
    static void Paint(wxDC& dc, const CScreenWindowFrame& frame, const wxString& title);

private:
    static void PaintBorder(wxDC& dc, const CScreenWindowFrame& frame);
    static void PaintCaption(wxDC& dc, const CScreenWindowFrame& frame, const wxString& title);
    static void PaintCloseBox(wxDC& dc, const CScreenWindowFrame& frame);
};
