#pragma once
// Where the help window opens and how it stays in sight. Asked for from a modal dialog, it opens
// beside the dialog and neither holds the other's input: the dialog takes clicks and keys while
// the help window is open, and the help window (its page, its close button and close key) works
// while the dialog is modal; a click on the dialog leaves the help window in front. It always
// opens whole on the display of the window it was asked from.
class wxRect;
class wxSize;
class wxTopLevelWindow;
class wxWindow;

class CHelpWindowPlacement {
public:
    // Takes the help window out of reach of any modal dialog's hold on the input; done once,
    // before it is shown.
    static void FreeInput(wxTopLevelWindow& help);
    // Moves the help window beside the top-level window of opener, whole on its display.
    static void MoveBeside(wxTopLevelWindow& help, wxWindow* opener);
    // Whenever the dialog is brought to the front (a click on it), the help window is raised
    // above it again, the dialog keeping the keyboard.
    static void KeepInFrontOf(wxTopLevelWindow& help, wxTopLevelWindow& dialog);
    // The place for a window of size beside the opener's rectangle, whole inside area: to its
    // right where there is room, else to its left, else against the edge on the roomier side;
    // a size larger than the area is cut to it.
    static wxRect Beside(const wxRect& opener, const wxSize& size, const wxRect& area);
};
