#pragma once
// Files dropped on the main window open as through File > Open, in the frame the target was made
// for (the frame owns its drop target).
#include <wx/dnd.h>

class CMainFrame;

class CProjectDropTarget : public wxFileDropTarget {
public:
    explicit CProjectDropTarget(CMainFrame& frame) : m_Frame(frame) {}

    // The first file only; false when nothing was opened.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    CMainFrame& m_Frame;
};
