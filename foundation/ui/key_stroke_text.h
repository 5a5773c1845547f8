#pragma once
// The toolkit's text of a key press with the modifiers a shortcut can hold (Alt, Ctrl, Shift), as
// the accelerator tables read it ("Ctrl+Shift+K"). Empty for any key that no shortcut can name: a
// modifier or lock key pressed alone, WXK_NONE (a character without a key code of its own), a
// non-ASCII character, a mouse button, or a browser, media or launch key.
#include <string>

class wxKeyEvent;

std::string KeyStrokeText(const wxKeyEvent& event);
// The same for a key code and the event's modifiers (wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT; others
// are left out).
std::string KeyStrokeText(int keyCode, int modifiers);
// The toolkit's spelling of a key text ("ctrl+shift+k" gives "Ctrl+Shift+K"), or empty when it
// names no key.
std::string CanonicalKeyText(const std::string& key);
