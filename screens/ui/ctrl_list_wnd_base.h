#pragma once
// What the two list windows share: their strings with item data, selection and check state,
// painted in the control's colours with a scroll bar of their own. In the preview a click selects
// (Ctrl toggles in a multiple-selection list) and reports the change (130), the release over an
// item reports the item through the control (110), and the arrow keys move the selection.
#include "screens/ui/paintable_window.h"
#include "screens/screen_geometry.h"
#include "screens/ui/ctrl_window_link.h"

#include <cstdint>
#include <vector>
#include <wx/window.h>

class CVYXCtrlListBox;

class CCtrlListWndBase : public wxWindow, public IPaintableWindow {
public:
    struct Item {
        wxString text;
        uint32_t nData = 0;
        bool bSelected = false;
        int32_t nCheck = 0;
    };

    CCtrlListWndBase(wxWindow* parent, CVYXCtrlListBox* control, const CRect& rect, int32_t nID,
                     bool bMultiSelect, const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;

    void ResetContent();
    int InsertString(int nIndex, const wxString& text);
    int DeleteString(int nIndex);
    int GetCount() const { return static_cast<int>(m_aItems.size()); }
    const Item* ItemAt(int nIndex) const;
    void SetSel(int nIndex, bool bSelected);
    void SetCurSel(int nIndex);
    void SetCheck(int nIndex, int32_t nCheck);
    void SetItemData(int nIndex, uint32_t nData);
    void SetSorted() { m_bSorted = true; }
    void SetColors(const wxColour& text, const wxColour& background);
    void SetRedrawing(bool bRedraw);
    // The item at the point, or -1 below the last item.
    int ItemFromPoint(const wxPoint& point) const;
    int ItemHeight() const;
    bool Enable(bool bEnable = true) override;
    bool AcceptsFocus() const override { return true; }

protected:
    // The left part of an item that its check box takes (none in a plain list).
    virtual int BoxWidth() const { return 0; }
    virtual void DrawBox(wxDC&, const wxRect&, const Item&) {}
    // A click at the point of the item, before the selection: true when the click was taken.
    virtual bool OnItemClick(int, const wxPoint&) { return false; }
    virtual void OnSpace() {}
    void ReportSelectionChange();
    int CurrentItem() const { return m_nCaret; }

    std::vector<Item> m_aItems;
    CCtrlWindowLink m_Link;
    CVYXCtrlListBox* m_pControl; // not owned

private:
    int PageItems() const;
    void EnsureVisible(int nIndex);
    void SelectOnly(int nIndex);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    bool m_bMultiSelect;
    bool m_bSorted = false;
    bool m_bRedraw = true;
    int m_nTop = 0;
    int m_nCaret = -1;
    wxColour m_crText;
    wxColour m_crBackground;

    wxDECLARE_EVENT_TABLE();
};
