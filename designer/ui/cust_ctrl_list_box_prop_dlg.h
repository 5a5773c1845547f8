#pragma once
// The properties of a list box of a Custom screen: its items (one per line), states and options.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlListBoxPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlListBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);
};
