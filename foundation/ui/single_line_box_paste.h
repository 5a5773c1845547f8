#pragma once
// What a box of one line may hold is decided where the toolkit stores text in it: every insertion
// into a box of one line (a typed key, Ctrl+V, the menu's Paste, a middle-click paste of the primary
// selection, a drop, a value the program sets) keeps the inserted text's first line, as single-line
// boxes do on other desktops, so such a box never holds a line break. A text longer than the room
// the box's limit (or, without one, the toolkit's own ceiling) leaves keeps the characters that fit,
// and the status bar says so; the toolkit would insert nothing at all with a limit (after replacing
// the selection, which empties a box whose text was selected) and cut silently at its ceiling.
// A key typed into a full box is said once, until the box takes text again.
// Every text box and editable combo box of the program gets the rule.
class CSingleLineBoxPaste {
public:
    // Once, after the toolkit has started and before any box is made.
    static void Install();
};
