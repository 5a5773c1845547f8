#pragma once
// The cell editors a dialog's property grids have open when its OK is pressed: each is committed
// first, as Return in it would, so that a typed value is neither lost nor taken unchecked. A cell
// that refuses its text keeps its editor open with that text and takes the keyboard focus; the
// row's own check has told why.
class wxWindow;

class COpenCellEditors {
public:
    // Commits the open cell editor of every property grid inside window; false at the first one
    // that refuses (the others are left as they are).
    static bool Commit(wxWindow* window);
};
