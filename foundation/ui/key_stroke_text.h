#pragma once
// The toolkit's text of a key press with the modifiers a shortcut can hold (Alt, Ctrl, Shift), as
// the accelerator tables read it ("Ctrl+Shift+K"); empty for a modifier or lock key pressed alone.
#include <string>

class wxKeyEvent;

std::string KeyStrokeText(const wxKeyEvent& event);
