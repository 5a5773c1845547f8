/*
 * Translates between a number and the chosen button of a group. Buttons have to be added before
 * SetValue, which checks the value against their count: with three buttons, 3 is kept aside and no
 * button is changed.
 */
#include "designer/ui/item_radio_group.h"

#include <wx/radiobut.h>

wxRadioButton* CItemRadioGroup::Add(wxWindow* parent, const wxString& label)
{
    auto* button = new wxRadioButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                     m_aButtons.empty() ? wxRB_GROUP : 0);
    button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
        // Cleared before m_OnClick runs, so a GetValue call made there already returns the clicked
        // button's index.
        m_bKeep = false;
        if (m_OnClick)
            m_OnClick();
        event.Skip();
    });
    m_aButtons.push_back(button);
    return button;
}

void CItemRadioGroup::SetValue(int32_t value)
{
    m_bKeep = value < 0 || static_cast<size_t>(value) >= m_aButtons.size();
    m_nKept = value;
    if (!m_bKeep)
        m_aButtons[static_cast<size_t>(value)]->SetValue(true);
}

int32_t CItemRadioGroup::GetValue() const
{
    if (m_bKeep)
        return m_nKept;
    for (size_t i = 0; i < m_aButtons.size(); ++i) {
        if (m_aButtons[i]->GetValue())
            return static_cast<int32_t>(i);
    }
    // Reached when no button is set; the answer is the last value given, or 0 before the first
    // SetValue.
    return m_nKept;
}
