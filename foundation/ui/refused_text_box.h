#pragma once
// After a check refused a typed character: the keyboard focus goes into the box that holds it,
// its text selected, so that the next keys go there rather than to whatever the refusal left the
// focus on (a page list, a button).
class wxWindow;

class CRefusedTextBox {
public:
    // Focuses the first shown box inside window whose text holds a character a project cannot
    // store, and selects its text; the box, or null when no box holds one.
    static wxWindow* Focus(wxWindow* window);
};
