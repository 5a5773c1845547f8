#pragma once
// The properties of a check box of a Custom screen: label, states, starting check and the Lua variable that keeps the state.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlCheckBoxPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlCheckBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);
};
