#include "foundation/ui/log_edit.h"

#include "foundation/log_lines.h"

#include <wx/settings.h>

CLogEdit::CLogEdit(wxWindow* parent, wxWindowID id, const wxSize& size)
    // Long lines wrap at the box's edge: the reason at the end of a long line stays in sight.
    : wxTextCtrl(parent, id, "", wxDefaultPosition, size, wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP)
{
    // Read-only, yet painted as a box that holds text rather than a greyed one.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
}

void CLogEdit::AppendLine(const wxString& text)
{
    SetInsertionPointEnd();
    AppendText(text + "\n");
    ShowPosition(GetLastPosition());
}

void CLogEdit::ReplaceLastLine(const wxString& text)
{
    const wxString value = GetValue();
    const long start = static_cast<long>(CLogLines::LastLineStart(value));
    Replace(start, GetLastPosition(), text + "\n");
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
}
