#pragma once
// Draws the main frame in the themes of the preferences: the GUI theme styles the toolbars, the
// docking-pane theme the panes' captions, borders, grippers and sashes.
class wxAuiManager;

class CFrameThemeArt {
public:
    // Indexes as the preferences hold them (one outside its list means the first entry).
    static void Apply(wxAuiManager& manager, int guiTheme, int paneTheme);
    // A toolbar's window style in the GUI theme: a bar made in it needs no restyling by Apply.
    static long ToolbarStyle(long style, int guiTheme);
};
