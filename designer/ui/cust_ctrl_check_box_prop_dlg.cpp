/*
 * Builds the check box fields from the base class's row helpers, each of which binds its control
 * to a text row or to a member of SCustCtrlValues. Loading and reading then need no code here.
 */
#include "designer/ui/cust_ctrl_check_box_prop_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

CCustCtrlCheckBoxPropDlg::CCustCtrlCheckBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                   CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "La&bel:", 0, false);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* states = new wxBoxSizer(wxVERTICAL);
    AddCheck(this, states, "E&nabled", &SCustCtrlValues::m_bEnabled);
    AddCheck(this, states, "&Visible", &SCustCtrlValues::m_bVisible);
    row->Add(states, 0, wxRIGHT, 24);
    auto* initial = new wxStaticBoxSizer(wxVERTICAL, this, "Initial State");
    // The position of a label is the value kept in m_nChecked: "&Unchecked" is 0 and "&Checked" is
    // 1.
    AddRadios(initial->GetStaticBox(), initial, {"&Unchecked", "&Checked"}, &SCustCtrlValues::m_nChecked,
              wxHORIZONTAL);
    row->Add(initial, 1, wxEXPAND);
    body->Add(row, 0, wxEXPAND | wxBOTTOM, 6);
    AddVariableBox(this, body, "&Store state in Lua variable:");
    Finish(body);
}
