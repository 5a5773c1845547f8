#pragma once
// Sizes a list box to show a whole number of rows: a list cut through its last row hides part of
// a value and looks as if it ended there. The row height is the toolkit's own, measured on a row
// of the list, so the theme and the font decide it.
class wxListBox;

class CListBoxRows {
public:
    // The list's minimum height becomes that of rows whole rows in its frame; its minimum width
    // stays. Call before the list's parent is laid out.
    static void ShowWholeRows(wxListBox& list, int rows);
};
