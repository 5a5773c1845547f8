/*
 * Builds a body of one text row for the control's first text and a row of states; Finish comes
 * last because it loads the controls.
 */
#include "designer/ui/cust_ctrl_button_prop_dlg.h"

#include <wx/sizer.h>

CCustCtrlButtonPropDlg::CCustCtrlButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                               CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "&Button text:", 0, false);
    AddVisibleRow(body);
    Finish(body);
}
