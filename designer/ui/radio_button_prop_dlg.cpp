/*
 * Lays out the radio button's dialog and moves its two states between the check boxes and the
 * copied record. The base class calls ShowFields and ReadFields; neither touches the label, whose
 * text the base exchanges itself.
 */
#include "designer/ui/radio_button_prop_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace {

constexpr int kRadioButtonDlgGap = 6;

} // namespace

CRadioButtonPropDlg::CRadioButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                                         const CRadioElement& item)
    : CItemPropDlg(parent, doc, "Radio Button Properties", "RADIO_BUTTON_PROPERTIES", screen,
                   item.m_nID),
      m_item(item)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* text = Group(this, "Text");
    auto* textContent = new wxBoxSizer(wxVERTICAL);
    // The pattern ties the box to a message: item number 4 is formed as 5, giving
    // IDS_CTRL_RADIO_BUTTON_05.
    m_pLabel = AddLabelledText(textContent, text->GetStaticBox(), "La&bel:",
                               "IDS_CTRL_RADIO_BUTTON_%.2d");
    AddToGroup(text, textContent);
    body->Add(text, 0, wxEXPAND | wxBOTTOM, kRadioButtonDlgGap);

    wxStaticBoxSizer* states = Group(this, "States");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pEnabled = new wxCheckBox(states->GetStaticBox(), wxID_ANY, "&Enabled");
    m_pVisible = new wxCheckBox(states->GetStaticBox(), wxID_ANY, "&Visible");
    row->Add(m_pEnabled, 1);
    row->Add(m_pVisible, 1);
    AddToGroup(states, row);
    body->Add(states, 0, wxEXPAND);

    // Comes last, because it takes over the patterns of the boxes made above and fits the dialog
    // to the finished body.
    Finish(body);
}

void CRadioButtonPropDlg::ShowFields()
{
    m_pEnabled->SetValue(m_item.m_bEnabled);
    m_pVisible->SetValue(m_item.m_bVisible);
}

bool CRadioButtonPropDlg::ReadFields()
{
    m_item.m_bEnabled = m_pEnabled->GetValue();
    m_item.m_bVisible = m_pVisible->GetValue();
    // A check box holds no value that could be refused, so OK depends only on the label's text.
    return true;
}
