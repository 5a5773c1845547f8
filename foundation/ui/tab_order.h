#pragma once
// Puts the Tab order of a window's shown children in reading order: row by row from the top,
// left to right within a row (windows whose heights overlap share a row). For a dialog whose
// buttons the toolkit lays out in its own order (Help at the left, the affirmative button at the
// right) while they were made in another. Hidden children keep their places.
#include <vector>

class wxStaticBox;
class wxStaticText;
class wxString;
class wxWindow;

class CTabOrder {
public:
    // Call once the parent is laid out: positions decide.
    static void FollowLayout(wxWindow* parent);
    // The shown children in reading order.
    static std::vector<wxWindow*> ReadingOrder(wxWindow* parent);
    // A label for the control, made beside it and put just before it in Tab order. The toolkit
    // hands a label's mnemonic to the next window in Tab order that takes the keyboard, so a label
    // made after its control would send its key on to a later window (the default button, say).
    // A control in a scrolled frame (a list box) gets the key itself rather than its frame, a
    // picker its button rather than its panel.
    static wxStaticText* LabelFor(wxWindow* control, const wxString& text);
    // A group box whose caption has an Alt letter: the letter takes the keyboard to the group's
    // first control (the toolkit would look for a target among the box's own ancestors).
    static void GroupLeadsTo(wxStaticBox* group, wxWindow* first);
};
