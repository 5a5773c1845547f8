#pragma once
// A label in the underlined form of its own font.
#include <wx/stattext.h>

class CFontLabel : public wxStaticText {
public:
    CFontLabel(wxWindow* parent, wxWindowID id, const wxString& label,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
};
