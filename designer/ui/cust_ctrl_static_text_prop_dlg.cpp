#include "designer/ui/cust_ctrl_static_text_prop_dlg.h"

#include <wx/sizer.h>

CCustCtrlStaticTextPropDlg::CCustCtrlStaticTextPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                       CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "&Text:", 0, true);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    AddCheck(this, checks, "&Visible", &SCustCtrlValues::m_bVisible);
    checks->AddSpacer(18);
    AddCheck(this, checks, "&Use body heading font", &SCustCtrlValues::m_bIsHeading);
    body->Add(checks);
    Finish(body);
}
