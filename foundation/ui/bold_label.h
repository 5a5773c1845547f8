#pragma once
// A label in the bold form of its own font.
#include <wx/stattext.h>

class CBoldLabel : public wxStaticText {
public:
    CBoldLabel(wxWindow* parent, wxWindowID id, const wxString& label,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
};
