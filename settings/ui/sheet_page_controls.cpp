/*
 * Makes icon buttons and reads or sets radio groups by position. An index counts from 0 in the
 * order of the list passed, so callers must list the buttons in the order of their stored numbers.
 */
#include "settings/ui/sheet_page_controls.h"

#include <wx/button.h>
#include <wx/radiobut.h>

wxButton* MakeIconButton(wxWindow* parent, const wxString& label, const wxArtID& art, const wxString& tip, int id)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, label.empty() ? wxBU_EXACTFIT : 0);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    if (!tip.empty())
        button->SetToolTip(tip);
    return button;
}

int CheckedRadioIndex(std::initializer_list<wxRadioButton*> group)
{
    int index = 0;
    for (wxRadioButton* button : group) {
        if (button->GetValue())
            return index;
        ++index;
    }
    return -1;
}

void CheckRadioIndex(std::initializer_list<wxRadioButton*> group, int index)
{
    int i = 0;
    // With three buttons, index 1 sets false, true, false; index -1 sets them all to false.
    for (wxRadioButton* button : group)
        button->SetValue(i++ == index);
}
