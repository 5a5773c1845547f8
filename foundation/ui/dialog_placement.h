#pragma once
// Where dialogs and message boxes open: over the window in front, centred on it. A dialog made
// by a page or a control belongs to the top-level window that holds it (the sheet, the frame).
class wxTopLevelWindow;
class wxWindow;

class CDialogPlacement
{
public:
    // The window a new dialog or box belongs to: the innermost modal dialog on screen, else the
    // top-level window that holds the keyboard focus, else fallback.
    static wxWindow* FrontWindow(wxWindow* fallback);
    // Centres dialog on the top-level window of its parent, kept within that display's work
    // area; a dialog without a parent is centred on the screen.
    static void CentreOnOpener(wxTopLevelWindow& dialog);
};
