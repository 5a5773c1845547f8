#pragma once
// Real key presses on the test display for any character, as a keyboard that has the key sends
// them: the X server gets a press and a release of a key whose symbol is the character, so the
// toolkit sees the same key-down, char and key-up events (with the key code and Unicode value it
// gives such a key) that a person with, say, a French or Spanish keyboard makes. A character that
// the display's keyboard lacks is put on a spare key first, and the driver waits until the
// toolkit's copy of the keyboard map has it. A key goes once the X server gives the keyboard to the
// window that has the program's focus (the window manager makes a window active a while after the
// program asks), so a key typed right after the focus moved to another window lands there. A press
// is handed to the toolkit before the call returns: the X server has taken it and the toolkit has
// read and dispatched it, so a caller waits only for what the key leads to.
#include <wx/string.h>

namespace UiTest {

class CKeyDriver {
public:
    // Presses and releases the key of each character, without modifiers; false when a character
    // could not be put on a key, or the focused window does not get the keyboard within seconds.
    static bool Type(const wxString& text);
    // One press and release of the key of ch with the modifiers (wxMOD_ALT, wxMOD_CONTROL,
    // wxMOD_SHIFT) held.
    static bool Press(wxUniChar ch, int modifiers = 0);
    // The same for a key code of the toolkit's (WXK_TAB, WXK_ESCAPE, WXK_F1, or a printable
    // character); false for a key the display's keyboard cannot send.
    static bool PressKey(int keyCode, int modifiers = 0);

private:
    static bool PressCode(unsigned keycode, int modifiers);
    // The key code of the display whose unshifted symbol is keysym; 0 when none could be made.
    static unsigned KeyCodeOf(unsigned long keysym);
};

} // namespace UiTest
