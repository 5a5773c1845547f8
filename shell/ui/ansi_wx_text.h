#pragma once
// The edge between the core's Windows-1252 texts and wxString. Every window converts through
// this pair, in both directions, so no text is re-encoded anywhere else.
#include <string>
#include <wx/string.h>

class wxWindow;

// The wxString of a Windows-1252 text: every byte has its character.
wxString AnsiToWx(const std::string& text);

// The Windows-1252 bytes of a wxString. False when a character has no place in the code page:
// *text is then left alone and *badCharacter names the first such character.
bool WxToAnsi(const wxString& value, std::string* text, wxString* badCharacter = nullptr);

// WxToAnsi for a value typed into a control: a character that cannot be stored is refused with
// a message naming it (parent owns the box), so that nothing is dropped silently.
bool WxToAnsiOrRefuse(const wxString& value, std::string* text, wxWindow* parent);
