#pragma once
// Where the help window opens. Asked for from a modal dialog, it opens beside the dialog and
// neither holds the other's input: the dialog takes clicks and keys while the help window is
// open, and the help window (its page, its close button and close key) works while the dialog is
// modal. It always opens whole on the display of the window it was asked from, and never over the
// opener's buttons.
class wxRect;
class wxSize;
class wxTopLevelWindow;
class wxWindow;

class CHelpWindowPlacement {
public:
    // Takes the help window out of reach of any modal dialog's hold on the input; done once,
    // before it is shown.
    static void FreeInput(wxTopLevelWindow& help);
    // Keeps the help window above the window the dialog belongs to (the main window), as the
    // dialog is: a click on the dialog raises that window with its dialogs, and the help window
    // stays in sight beside the dialog rather than under a maximised main window. Without a
    // dialog, the help window stands on its own again.
    static void StayAboveOwnerOf(wxTopLevelWindow& help, wxWindow* dialog);
    // Raises the help window by the window system alone, which leaves the keyboard where it is.
    static void RaiseOnly(wxTopLevelWindow& help);
    // Moves the help window beside the top-level window of opener, whole on its display.
    static void MoveBeside(wxTopLevelWindow& help, wxWindow* opener);
    // The place for a window of size beside the opener's rectangle, whole inside area: to its
    // right where there is room, else to its left, else shrunk to the roomier side while it is
    // kNarrowest wide or more; failing that against the edge on the roomier side, over the
    // opener but above buttonsTop (the screen row where the opener's buttons begin), no lower
    // than kLowest. A size larger than the area is cut to it.
    static wxRect Beside(const wxRect& opener, const wxSize& size, const wxRect& area, int buttonsTop);
    // The screen row where the window's button row begins (its bottom edge when it has none).
    static int ButtonsTop(wxWindow& window);

    static constexpr int kNarrowest = 400;
    static constexpr int kLowest = 200;

private:
    // How far above its bottom edge a window's button row reaches.
    static constexpr int kButtonRowDepth = 80;
};
