/*
 * Lays out the fields of one button entry and moves its two states between the check boxes and the
 * dialog's copy of the entry. The texts are handed to the base class as boxes with a string ID
 * pattern, so ShowFields and ReadFields deal with the states alone.
 */
#include "designer/ui/button_prop_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

CButtonPropDlg::CButtonPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                               const CButtonTextInfo& item)
    : CItemPropDlg(parent, doc, "Button Properties", "BUTTON_PROPERTIES", screen, item.m_nID),
      m_item(item)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    // The pattern pads a number to two digits in the printf way: 3 becomes IDS_CTRL_BUTTON_03 and
    // 12 becomes IDS_CTRL_BUTTON_12.
    m_pButtonText = AddLabelledText(body, this, "&Button text:", "IDS_CTRL_BUTTON_%.2d");
    m_pDescription = AddLabelledText(body, this, "&Description text:",
                                     "IDS_CTRL_STATICTEXT_LABEL_%.2d", true);

    wxStaticBoxSizer* defaults = Group(this, "Defaults");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pVisible = new wxCheckBox(defaults->GetStaticBox(), wxID_ANY, "&Visible");
    m_pEnabled = new wxCheckBox(defaults->GetStaticBox(), wxID_ANY, "&Enabled");
    row->Add(m_pVisible, 1);
    row->Add(m_pEnabled, 1);
    AddToGroup(defaults, row);
    body->Add(defaults, 0, wxEXPAND);

    Finish(body);
}

void CButtonPropDlg::ShowFields()
{
    m_pEnabled->SetValue(m_item.m_bEnabled);
    m_pVisible->SetValue(m_item.m_bVisible);
}

bool CButtonPropDlg::ReadFields()
{
    m_item.m_bEnabled = m_pEnabled->GetValue();
    m_item.m_bVisible = m_pVisible->GetValue();
    return true;
}
