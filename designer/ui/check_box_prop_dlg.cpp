/*
 * Builds the groups for one check box entry and moves its variable, default value and states
 * between the controls and m_item. The label goes to the base class with its string ID pattern, so
 * it does not appear in ShowFields or ReadFields. ReadFields can refuse because of the variable,
 * and then m_item stays as it was.
 */
#include "designer/ui/check_box_prop_dlg.h"

#include "foundation/ui/ansi_wx_text.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace {

constexpr int kCheckBoxDlgGap = 6;

} // namespace

CCheckBoxPropDlg::CCheckBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                                   const CCheckBoxInfo& item)
    : CItemPropDlg(parent, doc, "Check Box Properties", "CHECK_BOX_PROPERTIES", screen, item.m_nID),
      m_item(item)
{
    auto* body = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* text = Group(this, "Text");
    auto* textContent = new wxBoxSizer(wxVERTICAL);
    m_pLabel = AddLabelledText(textContent, text->GetStaticBox(), "La&bel:",
                               "IDS_CTRL_CHECK_BOX_%.2d");
    AddToGroup(text, textContent);
    body->Add(text, 0, wxEXPAND | wxBOTTOM, kCheckBoxDlgGap);

    wxStaticBoxSizer* states = Group(this, "States");
    auto* stateRow = new wxBoxSizer(wxHORIZONTAL);
    m_pEnabled = new wxCheckBox(states->GetStaticBox(), wxID_ANY, "E&nabled");
    m_pVisible = new wxCheckBox(states->GetStaticBox(), wxID_ANY, "&Visible");
    stateRow->Add(m_pEnabled, 1);
    stateRow->Add(m_pVisible, 1);
    AddToGroup(states, stateRow);
    body->Add(states, 0, wxEXPAND | wxBOTTOM, kCheckBoxDlgGap);

    wxStaticBoxSizer* value = Group(this, "Default Value");
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    // The order of these two calls fixes the meaning of the group's value: the first button is 0
    // and the second 1. ShowFields and ReadFields rely on it when they turn m_bChecked into 1 or 0
    // and back.
    valueRow->Add(m_DefaultValue.Add(value->GetStaticBox(), "&Unchecked"), 1);
    valueRow->Add(m_DefaultValue.Add(value->GetStaticBox(), "&Checked"), 1);
    AddToGroup(value, valueRow);
    body->Add(value, 0, wxEXPAND | wxBOTTOM, kCheckBoxDlgGap);

    wxStaticBoxSizer* result = Group(this, "Result Variable");
    auto* resultContent = new wxBoxSizer(wxVERTICAL);
    m_pVariable = AddLabelledEdit(resultContent, result->GetStaticBox(),
                                  "&Store state in Lua variable:");
    AddToGroup(result, resultContent);
    body->Add(result, 0, wxEXPAND);

    Finish(body);
}

void CCheckBoxPropDlg::ShowFields()
{
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    m_pVariable->ChangeValue(AnsiToWx(m_item.m_strVariable));
    m_DefaultValue.SetValue(m_item.m_bChecked ? 1 : 0);
    m_pVisible->SetValue(m_item.m_bVisible);
    m_pEnabled->SetValue(m_item.m_bEnabled);
}

bool CCheckBoxPropDlg::ReadFields()
{
    // The variable is the one field that can be refused, so it is read into a local first. A false
    // return here comes before the first write to m_item.
    std::string variable;
    if (!ReadTyped(m_pVariable, &variable))
        return false;
    m_item.m_strVariable = variable;
    m_item.m_bChecked = m_DefaultValue.GetValue() == 1;
    m_item.m_bVisible = m_pVisible->GetValue();
    m_item.m_bEnabled = m_pEnabled->GetValue();
    return true;
}
