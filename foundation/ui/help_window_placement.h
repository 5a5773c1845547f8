#pragma once
// Where the help window opens: whole on the work area of its screen, and, when help is asked for
// from a modal dialog, usable beside that dialog while the dialog stays usable. The help window
// is modeless: it takes no grab of its own, the dialog's modal grab does not reach it (it has its
// own window group), it opens beside the dialog where the screen has room, and it stays above the
// dialog it was opened from (transient for it), so a click on the dialog does not bury it behind
// the main window.
class wxTopLevelWindow;

class CHelpWindowPlacement {
public:
    // Called with the shown help window each time a page is shown in it.
    static void Place(wxTopLevelWindow& help);
    // Moves (and if need be shrinks) the window into the work area of the display it is on.
    static void KeepOnScreen(wxTopLevelWindow& window);
};
