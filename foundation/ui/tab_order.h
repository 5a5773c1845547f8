#pragma once
// Puts the Tab order of a window's shown children in reading order: row by row from the top,
// left to right within a row (windows whose heights overlap share a row). For a dialog whose
// buttons the toolkit lays out in its own order (Help at the left, the affirmative button at the
// right) while they were made in another. Hidden children keep their places.
#include <vector>

class wxWindow;

class CTabOrder {
public:
    // Call once the parent is laid out: positions decide.
    static void FollowLayout(wxWindow* parent);
    // The shown children in reading order.
    static std::vector<wxWindow*> ReadingOrder(wxWindow* parent);
};
