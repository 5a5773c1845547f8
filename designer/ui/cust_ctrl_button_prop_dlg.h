#pragma once
// The properties of a button, radio button or group box of a Custom screen: its text and its Visible and Enabled states.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlButtonPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);
};
