#pragma once
// The window of an edit-field control. In design mode it draws its text (a password as bullets,
// a masked field as its mask with prompts) in its colours; in the preview, where a person types,
// it holds a native edit that takes the field's mask (only the mask's input places take
// characters, and only those their mask character allows) and reports each change (115). Tab
// moves to the next control and never inserts a tab; focusing it selects the whole text.
#include "screens/ui/paintable_window.h"
#include "screens/edit_mask.h"
#include "screens/masked_edit_window.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"

#include <optional>
#include <wx/window.h>

class CVYXCtrlEditField;
class wxTextCtrl;

class CCtrlMaskedEditWnd : public wxWindow, public IPaintableWindow {
public:
    CCtrlMaskedEditWnd(wxWindow* parent, CVYXCtrlEditField* control,
                       const CMaskedEditWindowSpec& desc, const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;

    wxString GetText() const;
    void SetText(const wxString& text);
    void SetReadOnly(bool bReadOnly);
    bool IsReadOnly() const { return m_bReadOnly; }
    void SelectRange(long nStart, long nEnd, bool bScroll);
    // The native edit of the preview, or null in design mode.
    wxTextCtrl* GetEdit() const { return m_pEdit; }
    bool Enable(bool bEnable = true) override;
    // The native edit takes the focus where there is one.
    void SetFocus() override;

private:
    wxColour BackgroundColour() const;
    wxString ShownText() const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEditText(wxCommandEvent& event);
    void OnEditChar(wxKeyEvent& event);
    void OnEditFocus(wxFocusEvent& event);
    void OnEditPaste(wxClipboardTextEvent& event);
    // A typed character in a masked field: into the next input place that takes it.
    void TypeMasked(char ch);
    void EraseMasked(bool bBackwards);

    CCtrlWindowLink m_Link;
    uint32_t m_dwStyle;
    wxColour m_crText = *wxBLACK;
    wxColour m_crBackground = *wxWHITE;
    bool m_bReadOnly;
    std::optional<CEditMask> m_Mask;
    wxString m_strText;
    wxTextCtrl* m_pEdit = nullptr; // child, preview only

    wxDECLARE_EVENT_TABLE();
};

class CMaskedEditWindowHandle final
    : public CCtrlWindowHandle<IMaskedEditWindow, CCtrlMaskedEditWnd> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    std::string GetWindowText() const override;
    void SetWindowText(std::string_view text) override;
    void SetReadOnly(bool bReadOnly) override;
    void SetSel(int32_t nStart, int32_t nEnd, bool bScroll) override;
};
