#pragma once
// Makes every Tab stop of the main frame show where the keyboard focus is. A docked pane that
// holds the focus shows it in its caption (the docking manager's active pane); the centre pane
// and the pane windows that draw nothing of their own carry a focus ring (CFocusRing). Toolbars
// take no keys, so Tab passes them by: their commands are in the menus and on shortcuts.
class wxAuiManager;
class wxWindow;

class CMainFrameFocusMarks
{
public:
    // Call once the frame's toolbars and panes are added.
    static void Install(wxAuiManager& manager);
    // True when window, holding the focus, shows it: by a focus ring, or by the caption of the
    // docked pane it lies in, drawn as the active one.
    static bool ShowsFocus(wxAuiManager& manager, wxWindow* window);
};
