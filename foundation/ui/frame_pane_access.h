#pragma once
// The main frame's docking panes, as windows use them: a pane's window and the Output pane's log.
// Without a frame there is no pane and nothing is written.
class wxString;
class wxWindow;

class IFramePaneAccess {
public:
    virtual ~IFramePaneAccess() = default;

    // The pane's window (MainFramePane ids), built now when it was not yet; null without a frame.
    virtual wxWindow* GetPaneWindow(int paneId) = 0;
    virtual void ShowOutputPane() = 0;
    // One line at the end of the Output pane's log.
    virtual void AppendOutputLine(const wxString& line) = 0;
};
