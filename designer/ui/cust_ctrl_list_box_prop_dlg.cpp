/*
 * Builds the list box fields in two columns, the items and states beside the options. The base
 * class's helpers bind each control to its text row or its member of SCustCtrlValues, so there is
 * nothing to load or read here.
 */
#include "designer/ui/cust_ctrl_list_box_prop_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

CCustCtrlListBoxPropDlg::CCustCtrlListBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                 CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* items = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, items, "&Items:", 0, true);
    AddCheck(this, items, "E&nabled", &SCustCtrlValues::m_bEnabled);
    AddCheck(this, items, "&Visible", &SCustCtrlValues::m_bVisible);
    body->Add(items, 1, wxEXPAND | wxRIGHT, 12);
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, "Options");
    wxWindow* box = options->GetStaticBox();
    AddCheck(box, options, "&Sorted", &SCustCtrlValues::m_bSorted);
    AddCheck(box, options, "&Multi select", &SCustCtrlValues::m_bMultiSelect);
    // The position is the value kept in m_nListType: 0 for the list box, 1 for the checklist box.
    AddRadios(box, options, {"List Bo&x", "&Checklist Box"}, &SCustCtrlValues::m_nListType, wxVERTICAL);
    body->Add(options, 0, wxALIGN_TOP);
    Finish(body);
}
