#pragma once
// Files dropped on the main window open as through File > Open, through the project's life of the
// frame the target was made for (the frame owns its drop target).
#include <wx/dnd.h>

class CFrameDocumentLife;

class CProjectDropTarget : public wxFileDropTarget {
public:
    explicit CProjectDropTarget(CFrameDocumentLife& life) : m_Life(life) {}

    // The first file only; false when nothing was opened.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    CFrameDocumentLife& m_Life;
};
