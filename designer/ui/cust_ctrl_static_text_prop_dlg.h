#pragma once
// The properties of a text of a Custom screen: the text, Visible, and whether it uses the body heading font.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlStaticTextPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlStaticTextPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);
};
