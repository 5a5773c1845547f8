#pragma once
// A paste into a single-line box keeps the first line of the pasted text, as single-line boxes
// do on other desktops: the box never stores a line break. A text longer than the room the box's
// limit leaves keeps the characters that fit, and the status bar says so; the toolkit would insert
// nothing at all (after replacing the selection, which empties a box whose text was selected).
// Every text box and editable combo box of the program gets the rule, unless its own handler takes
// the paste (a masked field).
class CSingleLineBoxPaste {
public:
    // Once, after the toolkit has started.
    static void Install();
};
