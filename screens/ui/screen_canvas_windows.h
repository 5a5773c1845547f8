#pragma once
// The control-window factory a screen canvas hands out when its creator gives none: no control
// windows (the canvas paints the controls itself), but text measured with wx as the screens are
// drawn, the window border width of the client's system, and repaints of the canvas. The real
// windows' factory (CWxCtrlWindows) answers those three through one of these.
#include "screens/ctrl_window_factory.h"

class wxWindow;

class CScreenCanvasWindows : public CNoCtrlWindows {
public:
    // host is repainted for InvalidateRect; null repaints nothing.
    explicit CScreenCanvasWindows(wxWindow* host) : m_pHost(host) {}

    bool MeasureText(const CQMFont& font, std::string_view text, CSize& extent) override;
    int32_t GetBorderWidth() override { return 1; }
    void InvalidateRect(const CRect& rect) override;

private:
    wxWindow* m_pHost;
};
