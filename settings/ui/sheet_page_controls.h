#pragma once
// Controls the settings pages share: a push button with its label, a 16 by 16 stock picture and
// a tooltip, and a radio group read and set by the index of its checked button (-1: none).
#include <initializer_list>
#include <wx/artprov.h>
#include <wx/string.h>

class wxButton;
class wxRadioButton;
class wxWindow;

wxButton* MakeIconButton(wxWindow* parent, const wxString& label, const wxArtID& art, const wxString& tip,
                         int id = wxID_ANY);

int CheckedRadioIndex(std::initializer_list<wxRadioButton*> group);
void CheckRadioIndex(std::initializer_list<wxRadioButton*> group, int index);
