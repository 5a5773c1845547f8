#pragma once
// The window of a list-box control of the check-list kind: each item has a box in front of it,
// unchecked, checked or indeterminate, drawn with the visual style, in the classic look, or in
// the list's colours; a click on the box or the space bar moves it to the next of its states.
#include "screens/list_box_window.h"
#include "screens/ui/ctrl_list_wnd_base.h"

class CCtrlCheckListWnd : public CCtrlListWndBase {
public:
    CCtrlCheckListWnd(wxWindow* parent, CVYXCtrlListBox* control, const CListBoxWindowSpec& desc,
                      const CCtrlWindowContext& context);

    // The visual-style state of an item's box: unchecked 1, 2 hot, 4 disabled; checked 5, 6, 8;
    // indeterminate 9, 10, 12.
    static int ThemeState(int32_t nCheck, bool bDisabled, bool bHot);

protected:
    int BoxWidth() const override;
    void DrawBox(wxDC& dc, const wxRect& rect, const Item& item) override;
    bool OnItemClick(int nIndex, const wxPoint& point) override;
    void OnSpace() override;

private:
    void Toggle(int nIndex);

    bool m_bVisualStyles;
};
