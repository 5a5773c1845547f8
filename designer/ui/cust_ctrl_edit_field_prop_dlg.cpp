/*
 * Builds the edit field's controls in two columns and keeps the mask and placeholder windows
 * enabled according to the input style. The base class calls UpdateEnabling after loading the
 * values and whenever a radio button is chosen. Both member lists must therefore be filled before
 * Finish, which does the first load.
 */
#include "designer/ui/cust_ctrl_edit_field_prop_dlg.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCustCtrlEditFieldPropDlg::CCustCtrlEditFieldPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                     CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, left, "&Default text:", 0, false);
    AddVariableBox(this, left, "&Store in session variable:");
    AddCheck(this, left, "&Enabled", &SCustCtrlValues::m_bEnabled);
    AddCheck(this, left, "&Visible", &SCustCtrlValues::m_bVisible);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* style = new wxStaticBoxSizer(wxVERTICAL, this, "Input Style");
    m_aModes = AddRadios(style->GetStaticBox(), style, {"St&andard", "&Password", "&Input mask"},
                         &SCustCtrlValues::m_nMode, wxHORIZONTAL);
    wxWindow* box = style->GetStaticBox();
    auto* maskLabel = new wxStaticText(box, wxID_ANY, "&Mask:");
    style->Add(maskLabel, 0, wxBOTTOM, 2);
    // With an empty label AddTextRow makes neither a caption nor a name. The caption is made by
    // hand above so that it can be disabled together with the box, and the name is set on the next
    // line.
    wxTextCtrl* mask = AddTextRow(box, style, "", 1, false);
    mask->SetName("Mask");
    auto* placeholderLabel = new wxStaticText(box, wxID_ANY, "Place&holder:");
    style->Add(placeholderLabel, 0, wxBOTTOM, 2);
    wxTextCtrl* placeholder = AddTextRow(box, style, "", 2, false);
    placeholder->SetName("Placeholder");
    m_aMaskWindows = {maskLabel, mask, placeholderLabel, placeholder};
    right->Add(style, 0, wxEXPAND | wxBOTTOM, 6);
    auto* align = new wxStaticBoxSizer(wxVERTICAL, this, "Alignment");
    AddRadios(align->GetStaticBox(), align, {"Le&ft", "&Center", "&Right"}, &SCustCtrlValues::m_nTextAlign,
              wxHORIZONTAL);
    right->Add(align, 0, wxEXPAND);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 1, wxEXPAND | wxRIGHT, 12);
    body->Add(right, 1, wxEXPAND);
    // This reaches UpdateEnabling while the constructor still runs; the override of this class is
    // the one called, as its constructor body has already begun.
    Finish(body);
}

// The mask keeps its text while the style is not an input mask.
void CCustCtrlEditFieldPropDlg::UpdateEnabling()
{
    // The style is taken from the buttons because m_values does not change until the boxes are
    // read. The index is the button's position, so "&Input mask" is 2; with no button set it stays
    // 0.
    int nMode = 0;
    for (size_t i = 0; i < m_aModes.size(); ++i) {
        if (m_aModes[i]->GetValue())
            nMode = static_cast<int>(i);
    }
    for (wxWindow* window : m_aMaskWindows)
        window->Enable(CCustCtrlPropsModel::IsMaskEnabled(nMode));
}
