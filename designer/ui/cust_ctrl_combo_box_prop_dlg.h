#pragma once
// The properties of a combo box of a Custom screen: default text, items, sorting, kind, the variable that keeps the selection, the lines shown when it drops down, and its states. "Lines" takes whole numbers only.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlComboBoxPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlComboBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);

    wxTextCtrl* GetLinesBox() const { return m_pLines; }

private:
    wxTextCtrl* m_pLines = nullptr;
};
