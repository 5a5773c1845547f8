#pragma once
// The edge between the core's Windows-1252 texts and wxString. Every window converts through
// this pair, in both directions, so no text is re-encoded anywhere else.
#include "foundation/pasted_text.h"

#include <string>
#include <wx/string.h>

class wxWindow;

// The wxString of a Windows-1252 text: every byte has its character.
wxString AnsiToWx(const std::string& text);

// A native path (the system's UTF-8 bytes) as wxString; bytes that are not UTF-8 are read as
// Windows-1252, so a stored path shows as typed either way.
wxString PathToWx(const std::string& path);
// A path chosen in a window as the native path's bytes (UTF-8).
std::string WxToPath(const wxString& path);
// A log line that mixes core texts and native paths: UTF-8 when the bytes are valid UTF-8 (a
// Windows-1252 text with accented letters practically never is), else Windows-1252.
inline wxString LogLineToWx(const std::string& line) { return PathToWx(line); }

// The Windows-1252 bytes of a wxString. False when a character has no place in the code page:
// *text is then left alone and *badCharacter names the first such character.
bool WxToAnsi(const wxString& value, std::string* text, wxString* badCharacter = nullptr);

// One Windows-1252 byte per character, a character without a place in the code page read as
// '?': for text that is only looked at (a line the caret is on), whose columns must line up with
// the control's characters even while a refused character is still shown.
std::string WxToAnsiForReading(const wxString& value);

// WxToAnsi that also refuses the control characters no XML file can hold (all but tab, CR and LF):
// the text a project can store.
bool WxToStorableAnsi(const wxString& value, std::string* text, wxString* badCharacter = nullptr);

// WxToStorableAnsi for a value typed into a control: a character that cannot be stored is refused
// with a message naming it, so that nothing is dropped silently. The message goes through the
// notifier (whose boxes have the main frame as owner), so the parent of the control is not needed.
bool WxToAnsiOrRefuse(const wxString& value, std::string* text, wxWindow* parent);
// The same check of a Windows-1252 text read from outside (a file): false, with the message,
// when it holds a character no XML file can hold.
bool AnsiStorableOrRefuse(const std::string& text);
// The message of the refusal of that character.
void RefuseCharacter(wxUniChar character);

// The characters of a text that cannot be stored, where the first lies and how many there are.
SRefusedCharacters FindUnstorableCharacters(const wxString& text);
// WxToStorableAnsi for a pasted text: the refusal names where its first such character lies and
// how many it holds, so that it can be found in a long text.
bool PastedTextToAnsiOrRefuse(const wxString& value, std::string* text);
// The message of that refusal.
void RefusePastedText(const SRefusedCharacters& found);
