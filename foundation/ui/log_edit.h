#pragma once
// The read-only log of the Output pane and the wizard pages: lines are appended at the end and
// scrolled to, long ones wrapped; a progress line can be rewritten in place; its text can be
// selected and copied. Lines come from workers through
// CallAfter, so the box never pumps events itself.
#include <wx/textctrl.h>

class CLogEdit : public wxTextCtrl {
public:
    CLogEdit(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize);

    // Appends the text and a line end and scrolls to it.
    void AppendLine(const wxString& text);
    // Replaces the last line written by AppendLine.
    void ReplaceLastLine(const wxString& text);
};
