#pragma once
// Where the keyboard starts on a page or in a dialog: its first field in Tab order (a box, a list,
// a choice, a check box), never the Browse button beside a box; the first control that takes
// the keyboard when the page has no field. Also makes a button the default one, pressed by Enter
// in any field.
class wxButton;
class wxWindow;

class CFirstFieldFocus {
public:
    // The first shown, enabled field under root in Tab order, else its first control that takes
    // the keyboard; null when there is none.
    static wxWindow* Find(wxWindow* root);
    // Gives the keyboard to Find's window; false when there is none.
    static bool Give(wxWindow* root);
    // Makes the button the default one of its dialog (nothing for a null one).
    static void SetDefault(wxButton* button);
    // A page came on top in its dialog: the button with the id becomes the default one, and once
    // the dialog is laid out and done placing the focus, the dialog's Tab order follows its
    // layout (CTabOrder) and the page's first field takes the focus.
    static void OnPageShown(wxWindow* dialog, wxWindow* page, int defaultId);
};
