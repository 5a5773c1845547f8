#pragma once
// The look choices of the main frame: the preferences keep a GUI theme index (the toolbars) and
// a docking-pane theme index (the panes' captions, borders and sashes); the Customize dialog's
// theme page lists them. An index outside a list means its first entry.
#include <string>
#include <vector>

// How the toolbars are drawn.
struct CToolbarLook {
    bool m_bPlainBackground = false; // one colour instead of a gradient
    bool m_bGripper = false;         // a handle to drag the bar by
    bool m_bOverflow = false;        // a button listing the tools that do not fit
};

// How the docking panes are drawn.
struct CPaneLook {
    enum EGradient { kNone, kVertical, kHorizontal };
    EGradient m_eGradient = kVertical; // of the caption bars
    bool m_bGripper = false;           // a handle beside each pane's caption
    int m_nCaptionHeight = 20;
    int m_nBorderSize = 1;
    int m_nSashSize = 4;
};

class CFrameThemes {
public:
    static const std::vector<std::string>& GuiThemeLabels();
    static const std::vector<std::string>& PaneThemeLabels();
    // The index itself when it names an entry, else 0.
    static int NormalGuiTheme(int index);
    static int NormalPaneTheme(int index);
    static CToolbarLook ToolbarLookOf(int guiTheme);
    static CPaneLook PaneLookOf(int paneTheme);
};
