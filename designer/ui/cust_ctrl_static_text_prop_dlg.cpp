/*
 * Lays out a multi-line box bound to text row 0 and the row of checks, then lets Finish load them.
 */
#include "designer/ui/cust_ctrl_static_text_prop_dlg.h"

#include <wx/sizer.h>

CCustCtrlStaticTextPropDlg::CCustCtrlStaticTextPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                       CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "&Text:", 0, true);
    // The second check is bound to m_bIsHeading here, replacing the default m_bEnabled.
    AddVisibleRow(body, "&Use body heading font", &SCustCtrlValues::m_bIsHeading);
    Finish(body);
}
