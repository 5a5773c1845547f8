#pragma once
// The content of the main frame's "Screen Preview" pane: a still picture of the screen selected
// in the screens panes, as the client draws it in its window, shrunk to fit. Pictures are kept
// per screen, so showing a screen again costs no rendering.
#include "designer/screen_finder.h"
#include "designer/ui/screen_preview_view.h"

#include <wx/window.h>

class CScreenPreviewWnd : public wxWindow {
public:
    explicit CScreenPreviewWnd(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Registers the pane's window with the main frame's pane factory.
    static void RegisterPane();

    // Shows the screen later (null: nothing), found then among the owner's screens (by default
    // those of the screen's document).
    void PostShowScreen(CVYXScreenBase* screen, ScreenFinder owner)
    {
        m_View.PostShowScreen(screen, std::move(owner));
    }
    void PostShowScreen(CVYXScreenBase* screen);
    void ClearCache() { m_View.ClearCache(); }
    CScreenPreviewView& GetView() { return m_View; }

private:
    CScreenPreviewView m_View;
};
