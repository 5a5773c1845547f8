#pragma once
// The properties of a progress bar of a Custom screen: its text, bar style and states.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlProgressBarPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlProgressBarPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);
};
