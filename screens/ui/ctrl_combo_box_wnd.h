#pragma once
// The window of a combo-box control: a field showing the selected item or the typed text with a
// drop button. In the preview a click on it drops its items as a menu; choosing one, or the up
// and down keys, selects it and reports "CurSel" and "Text" (130); the edit field of a combo with
// one reports typed changes (115).
#include "screens/ui/paintable_window.h"
#include "screens/combo_box_window.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"

#include <vector>
#include <wx/window.h>

class CCtrlComboEditWnd;
class CVYXCtrlComboBox;

class CCtrlComboBoxWnd : public wxWindow, public IPaintableWindow {
public:
    struct Item {
        wxString text;
        uint32_t nData = 0;
    };

    CCtrlComboBoxWnd(wxWindow* parent, CVYXCtrlComboBox* control, const CComboBoxWindowSpec& desc,
                     const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;

    int AddString(const wxString& text);
    int InsertString(int nIndex, const wxString& text);
    void ResetContent();
    const std::vector<Item>& Items() const { return m_aItems; }
    void SetItemData(int nIndex, uint32_t nData);
    // -1 (or any position outside the list) selects nothing and empties the field.
    void SetCurSel(int nIndex);
    int GetCurSel() const { return m_nCurSel; }
    // Selects as the user does, and reports the change.
    void SelectByUser(int nIndex);
    wxString GetText() const;
    void SetText(const wxString& text);
    void SetSorted() { m_bSorted = true; }
    int FieldHeight() const;
    int ListItemHeight() const;
    bool Enable(bool bEnable = true) override;
    // The native edit takes the focus where there is one.
    void SetFocus() override;
    bool AcceptsFocus() const override { return true; }

private:
    wxRect ButtonRect(const wxRect& rect) const;
    void DropList();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnEditText(wxCommandEvent& event);

    CCtrlWindowLink m_Link;
    std::vector<Item> m_aItems;
    int m_nCurSel = -1;
    wxString m_strText;
    bool m_bSorted;
    wxColour m_crText;
    wxColour m_crBackground;
    CCtrlComboEditWnd* m_pEdit = nullptr; // child, preview of a combo with an edit field

    wxDECLARE_EVENT_TABLE();
};

class CComboBoxWindowHandle final
    : public CCtrlWindowHandle<IComboBoxWindow, CCtrlComboBoxWnd> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    int32_t AddString(std::string_view text) override;
    int32_t InsertString(int32_t nIndex, std::string_view text) override;
    void ResetContent() override;
    int32_t GetCount() const override;
    std::string GetLBText(int32_t nIndex) const override;
    void SetItemData(int32_t nIndex, uint32_t nData) override;
    uint32_t GetItemData(int32_t nIndex) const override;
    int32_t FindStringExact(std::string_view text) const override;
    void SetCurSel(int32_t nIndex) override;
    int32_t GetCurSel() const override;
    std::string GetWindowText() const override;
    void SetWindowText(std::string_view text) override;
    void AddSortStyle() override;
    int32_t GetItemHeight(int32_t nIndex) const override;
    int32_t GetClientWidth() const override;
    // The width is taken; the field keeps its own height, as the list drops as a menu.
    void SetSize(CSize size) override;
    // The painted field and the preview's edit take texts of any length.
    void RemoveTextLimit() override {}
};
