#pragma once
// The window of a scrolling-text control in text mode: the text word-wrapped in the control's
// colours with a scroll bar of its own, reporting each scroll (155, or 160 once the last page
// shows) and each change of its text (115) once initialised. In the preview an editable text is a
// native multi-line edit, since a person types into it there.
#include "screens/ui/paintable_window.h"
#include "screens/text_ctrl_windows.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"

#include <vector>
#include <wx/window.h>

class CVYXCtrlScrollingText;
class wxTextCtrl;

class CCtrlScrollingTextWnd : public wxWindow, public IPaintableWindow {
public:
    CCtrlScrollingTextWnd(wxWindow* parent, CVYXCtrlScrollingText* control,
                          const CScrollingTextEditOptions& options, const CRect& rect,
                          int32_t nID, const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;

    wxString GetText() const;
    void SetText(const wxString& text);
    void AppendText(const wxString& text, bool bScroll);
    void SetReadOnly(bool bReadOnly);
    void SetColors(const wxColour& text, const wxColour& background);
    void MarkInitialised() { m_bInitialised = true; }
    // Scrolls so that the line is the first one shown (kept within the text) and reports it.
    void ScrollToLine(int nTop);
    int GetTopLine() const { return m_nTop; }
    // Lines of the wrapped text, and how many fit the window.
    int GetLineCount();
    int GetPageLines() const;
    bool Enable(bool bEnable = true) override;
    // A new font wraps the text anew.
    bool SetFont(const wxFont& font) override;
    // The native edit takes the focus where there is one.
    void SetFocus() override;
    bool AcceptsFocus() const override { return true; }

private:
    void WrapLines(int nWidth);
    void ReportText();
    wxColour BackgroundColour() const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnEditText(wxCommandEvent& event);

    CCtrlWindowLink m_Link;
    CScrollingTextEditOptions m_Options;
    wxString m_strText;
    wxColour m_crText = *wxBLACK;
    wxColour m_crBackground = *wxWHITE;
    bool m_bInitialised = false;
    int m_nTop = 0;
    std::vector<wxString> m_aLines;
    int m_nWrappedWidth = -1;
    wxTextCtrl* m_pEdit = nullptr; // the native edit of an editable preview, a child

    wxDECLARE_EVENT_TABLE();
};

class CScrollingTextWindowHandle final
    : public CCtrlWindowHandle<IScrollingTextWnd, CCtrlScrollingTextWnd> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    void SetWindowText(std::string_view text) override;
    std::string GetWindowText() const override;
    void SetReadOnly(bool bReadOnly) override;
    void SetColors(uint32_t crText, uint32_t crBackground) override;
    void SetFont(const CQMFont& font) override;
    void MarkInitialised() override;
    void AppendText(std::string_view text, bool bScroll) override;
};
