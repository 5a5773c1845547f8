#pragma once
// Paints a client screen on any wxDC (the canvas window, a thumbnail bitmap, a preview): the
// paint items of CScreenPainter in order (fills, the style images, the header texts), the
// static texts, which have no window and are drawn by their screen, and then each other
// control through a control painter. Which controls are painted is the caller's choice: a
// window paints only those without a live window of their own (child windows paint
// themselves), a bitmap all of them.
#include "screens/screen_geometry.h"
#include "screens/screen_painter.h"

class CVYXCtrlBase;
class CVYXScreenBase;
class wxDC;

// Paints one control of a screen (never a static text) on a wxDC.
class IScreenCtrlPainter {
public:
    virtual ~IScreenCtrlPainter() = default;
    // Paints the control at its rectangle moved by offset (the control's own origin applies as
    // well), on the background already painted.
    virtual void PaintControl(wxDC& dc, CVYXCtrlBase& control, CPoint offset) = 0;
};

class CScreenPaint {
public:
    enum class EControls {
        WithoutWindow, // controls whose window is missing or gone
        All,           // every control, windows or not (bitmaps)
        Beneath,       // only what lies beneath the control windows: the static texts
    };

    // Paints the screen as its last Layout placed it, its (0, 0) at origin. Controls that are
    // not Visible are left out; controls are painted with offset origin as well.
    static void Paint(wxDC& dc, CVYXScreenBase& screen, const CScreenPaintImages& images,
                      CPoint origin, IScreenCtrlPainter& controls, EControls which);
};
