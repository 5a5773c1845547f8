#pragma once
// Real key presses on the test display for any character, as a keyboard that has the key sends
// them: the X server gets a press and a release of a key whose symbol is the character, so the
// toolkit sees the same key-down, char and key-up events (with the key code and Unicode value it
// gives such a key) that a person with, say, a French or Spanish keyboard makes. A character that
// the display's keyboard lacks is put on a spare key first, and the driver waits until the
// toolkit's copy of the keyboard map has it. A key goes once the X server gives the keyboard to the
// window that has the program's focus (the window manager makes a window active a while after the
// program asks), so a key typed right after the focus moved to another window lands there. A press
// is handed to the toolkit before the call returns: the X server has handed it on and the toolkit
// has dispatched it to a widget of the program, so a caller waits only for what the key leads to;
// one that does not within ten seconds fails the call. A key sent while another process's window
// has the keyboard is that process's, and one sent from inside a yield (a call of the test's own
// that the toolkit's loop runs) is dispatched once that call returns: the call returns once the X
// server has taken either.
#include <wx/string.h>

namespace UiTest {

class CKeyDriver {
public:
    // Presses and releases the key of each character, without modifiers (Return for a line break,
    // Tab for a tab); false when a character
    // could not be put on a key, the focused window did not get the keyboard, or a press did not
    // reach the program.
    static bool Type(const wxString& text);
    // One press and release of the key of ch with the modifiers (wxMOD_ALT, wxMOD_CONTROL,
    // wxMOD_SHIFT) held; false when the press did not reach the program.
    static bool Press(wxUniChar ch, int modifiers = 0);
    // The same for a key code of the toolkit's (WXK_TAB, WXK_ESCAPE, WXK_F1, or a printable
    // character); false for a key the display's keyboard cannot send, or whose press did not reach
    // the program.
    static bool PressKey(int keyCode, int modifiers = 0);
    // A key of the window manager's own (Alt+F4): the window manager takes it, so the call returns
    // once the X server has it; false for a key the display's keyboard cannot send.
    static bool PressWindowManagerKey(int keyCode, int modifiers = 0);
    // Only the press of the key, which stays down until Release lets it go (a key a person holds
    // while a window opens); each false when that half did not reach the program.
    static bool Hold(int keyCode);
    static bool Release(int keyCode);

private:
    enum class EKeyTaker { kProgram, kWindowManager };
    static bool PressCode(unsigned keycode, int modifiers, EKeyTaker taker);
    static bool SendHalf(int keyCode, bool down);
    // The key code of the display whose unshifted symbol is keysym; 0 when none could be made.
    static unsigned KeyCodeOf(unsigned long keysym);
};

} // namespace UiTest
