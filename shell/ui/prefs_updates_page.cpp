/*
 * Builds the update settings and greys out those that have no meaning while updates are off.
 */
#include "shell/ui/prefs_updates_page.h"

#include "foundation/preferences.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

void CPrefsUpdatesPage::CreateControls()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Auto-Update");
    wxWindow* box = group->GetStaticBox();
    wxCheckBox* enabled = BindCheck(box, "&Enabled", m_Prefs.m_bUpdateEnabled);
    EnableOnClick(enabled);
    wxCheckBox* silent = BindCheck(box, "&Silent until update available", m_Prefs.m_bUpdateHideInterface);
    auto* label = new wxStaticText(box, wxID_ANY, "&Frequency:");
    wxSpinCtrl* frequency = BindSpin(box, m_Prefs.m_nUpdateFrequency, 1, 99, "Frequency");
    auto* days = new wxStaticText(box, wxID_ANY, "days");
    // The "Enabled" box is left out on purpose: if it were disabled with the rest, updates could
    // not be switched on again.
    m_aDependent = {label, frequency, days, silent};
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(frequency, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(days, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(enabled, 0, wxALL, 4);
    group->Add(row, 0, wxALL, 4);
    group->Add(silent, 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND);
    SetSizer(sizer);
}

// Looks at the preference field and not at the check box, so the field must already hold the new
// state when this runs.
void CPrefsUpdatesPage::UpdateEnabling()
{
    for (wxWindow* control : m_aDependent)
        control->Enable(m_Prefs.m_bUpdateEnabled != 0);
}
