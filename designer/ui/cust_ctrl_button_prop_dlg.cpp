#include "designer/ui/cust_ctrl_button_prop_dlg.h"

#include <wx/sizer.h>

CCustCtrlButtonPropDlg::CCustCtrlButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                               CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "&Button text:", 0, false);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    AddCheck(this, checks, "&Visible", &SCustCtrlValues::m_bVisible);
    checks->AddSpacer(18);
    AddCheck(this, checks, "&Enabled", &SCustCtrlValues::m_bEnabled);
    body->Add(checks);
    Finish(body);
}
