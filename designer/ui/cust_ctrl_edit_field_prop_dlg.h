#pragma once
// The properties of an edit field of a Custom screen: default text, session variable, input style, the mask and placeholder of an input mask (edited only in that style), alignment and states.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class CCustCtrlEditFieldPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlEditFieldPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);

protected:
    void UpdateEnabling() override;

private:
    std::vector<wxWindow*> m_aMaskWindows;
    std::vector<wxRadioButton*> m_aModes;
};
