#pragma once
// The window of a progress-bar control, made by the host's ICtrlWindowFactory. The user interface
// implements it and does all painting; the control decides how the window
// is made and what it shows.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlProgressBar;

class IProgressWindow : public ICtrlWindow {
public:
    // The caption drawn on the bar.
    virtual void SetCaption(std::string_view text) = 0;
    // Invalidates, erases and repaints at once.
    virtual void RedrawNow() = 0;
};

// The window's colours; a window made without the style's colours or the theme's keeps these.
struct CProgressColors {
    uint32_t nBar = 0x2BD228;        // blocks and the smooth bar, RGB(40, 210, 43)
    uint32_t nBackground = 0xFFFFFF; // the empty part of the bar
    uint32_t nBorder = 0x359971;     // the outline, RGB(113, 153, 53)
    uint32_t nText = 0x000000;       // the caption
};

// How the window is made: everything the progress-bar control decides about it.
struct CProgressWindowSpec {
    CRect rect;          // in the parent's coordinates
    int32_t nID = 0;     // the control ID, the window's ID
    bool bSmooth = false; // one smooth bar instead of blocks
    std::string text;    // the caption
    CQMFont font;
    CProgressColors colors;
    // Draw with the visual style's colours (the style has no custom colours).
    bool bVisualStyleColors = true;
    // The range, full 32-bit bounds; equal bounds show an empty bar.
    int32_t nLower = 0;
    int32_t nUpper = 100;
    bool bXPStyleBars = false; // rounded frame, rounded shaded blocks
    bool bEnabled = true;
    // The window has no sunken client edge.
};
