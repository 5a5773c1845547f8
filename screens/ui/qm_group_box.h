#pragma once
// The window of a group-box control: an etched frame with its caption at the top left. It keeps
// the design-mode flag its control had when it was made: with it, clicks go to the host window.
#include "screens/ui/paintable_window.h"
#include "screens/text_ctrl_windows.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"

#include <wx/window.h>

class CVYXCtrlGroupBox;

class CQMGroupBox : public wxWindow, public IPaintableWindow {
public:
    CQMGroupBox(wxWindow* parent, CVYXCtrlGroupBox* control, bool bDesignMode,
                const wxString& caption, const CRect& rect, int32_t nID,
                const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);

    CCtrlWindowLink m_Link;

    wxDECLARE_EVENT_TABLE();
};

class CGroupBoxHandle final : public CCtrlWindowHandle<IGroupBoxWnd, CQMGroupBox> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    void SetWindowText(std::string_view text) override;
    void SetFont(const CQMFont& font) override;
};
