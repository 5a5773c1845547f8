#pragma once
// The push-button window of a button control, as the control sees it: the user interface
// implements it (an owner-drawn button that draws with the visual style or with the colours
// given here), and the host's ICtrlWindowFactory makes it.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"
#include "screens/ctrl_window_styles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CVYXCtrlButton;

// The style's colours for a button, used in place of the visual style.
struct CButtonWindowColors {
    uint32_t crFace = 0;       // C3DFACE, the face in all three states
    uint32_t crText = 0;       // CBTNTXT, the caption in all three states
    uint32_t crHighlight = 0;  // C3DHLT, outer top and left border line
    uint32_t crShadow = 0;     // C3DSH, inner bottom and right line; frame when pressed
    uint32_t crDarkShadow = 0; // C3DSHDK, outer bottom and right line
    uint32_t crLight = 0;      // C3DLIT, inner top and left line
};

// Everything the window is made with.
struct CButtonWindowSpec {
    std::string strCaption; // "&" marks the mnemonic
    CRect rect;             // in the parent window's coordinates
    int32_t nCtrlID = 0;    // the window ID
    uint32_t dwStyle = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;
    CQMFont font;
    // With the style's custom colours; without them the button draws with the visual style
    // where the system is themed, else in the classic system colours.
    std::optional<CButtonWindowColors> colors;
    bool bFlatLook = false;   // drawn raised, not flat
    bool bFocusOnFlat = true; // a flat button would show its focus
};

class IButtonWindow : public ICtrlWindow {
public:
    virtual std::string GetWindowText() const = 0;
    virtual void SetWindowText(std::string_view text) = 0;
    // The default push-button style (true) or the plain one, redrawn.
    virtual void SetDefaultStyle(bool bDefault) = 0;
    // The owner-drawn button's default-button flag.
    virtual bool IsDefault() const = 0;
    // Posts a click to the window (BM_CLICK): the click arrives later, as one by the mouse.
    virtual void PostClick() = 0;
};
