#pragma once
// The window of a progress-bar control: blocks (or one smooth bar), flat or in the rounded,
// shaded look, with a centred caption. It draws in the colours it is given: the style's custom
// colours, or the visual style's fill-colour hints that the control asks the factory for.
// The range takes full 32-bit bounds; equal bounds show an empty bar. Painting goes through a
// buffered DC, so the bar does not flicker.
#include "screens/ui/paintable_window.h"
#include "screens/progress_geometry.h"
#include "screens/progress_window.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"

#include <wx/window.h>

class CVYXCtrlProgressBar;

class CCtrlProgressWnd : public wxWindow, public IPaintableWindow {
public:
    CCtrlProgressWnd(wxWindow* parent, CVYXCtrlProgressBar* control,
                     const CProgressWindowSpec& desc, const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;

    void SetRange(int32_t nLower, int32_t nUpper);
    void SetPos(int32_t nPos);
    int32_t GetPos() const { return m_nPos; }
    void SetCaption(const wxString& caption);
    // The blocks the bar shows now in a client area of that size.
    CProgressBlocks Blocks(const wxSize& client) const;
    // Where block i lies (horizontal bar), the partial last block included at i == nBlocks.
    static wxRect BlockRect(const wxRect& bar, const CProgressBlocks& blocks, int i);

private:
    wxRect BarRect(const wxRect& client) const;
    void DrawBackground(wxDC& dc, const wxRect& client);
    void DrawBar(wxDC& dc, const wxRect& client);
    void DrawChunk(wxDC& dc, const wxRect& rect);
    void DrawCaption(wxDC& dc, const wxRect& rect);
    void OnPaint(wxPaintEvent& event);

    CCtrlWindowLink m_Link;
    wxColour m_crBar, m_crBackground, m_crBorder, m_crText;
    bool m_bSmooth;
    bool m_bXPStyle;
    int32_t m_nLower;
    int32_t m_nUpper;
    int32_t m_nPos;
    wxString m_strCaption;

    wxDECLARE_EVENT_TABLE();
};

class CProgressWindowHandle final : public CCtrlWindowHandle<IProgressWindow, CCtrlProgressWnd> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    void SetCaption(std::string_view text) override;
    void RedrawNow() override;
};
