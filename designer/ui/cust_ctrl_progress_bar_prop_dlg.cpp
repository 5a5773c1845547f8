/*
 * Builds the progress bar fields from the base class's helpers, which bind them to the first text
 * and to members of SCustCtrlValues.
 */
#include "designer/ui/cust_ctrl_progress_bar_prop_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

CCustCtrlProgressBarPropDlg::CCustCtrlProgressBarPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                         CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "&Text:", 0, false);
    auto* style = new wxStaticBoxSizer(wxVERTICAL, this, "Style");
    wxWindow* box = style->GetStaticBox();
    // m_nStyle takes the position of the label: 0 for segmented bars, 1 for smooth ones.
    AddRadios(box, style, {"Segmented", "Smooth"}, &SCustCtrlValues::m_nStyle, wxHORIZONTAL);
    AddCheck(box, style, "XP style", &SCustCtrlValues::m_bXPStyleBars);
    body->Add(style, 0, wxEXPAND | wxBOTTOM, 6);
    AddVisibleRow(body);
    Finish(body);
}
