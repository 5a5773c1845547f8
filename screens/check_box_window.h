#pragma once
// The owner-drawn check-box window of a check-box control, as the control sees it: the user
// interface implements it, and the host's ICtrlWindowFactory makes it.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"
#include "screens/ctrl_window_styles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CVYXCtrlCheckBox;

// The style's colours for a check box, used in place of the system and visual-style colours.
struct CCheckBoxWindowColors {
    uint32_t crMark = 0;          // CTEXT: check mark and outer frame of the box
    uint32_t crFill = 0;          // CBG: interior of the box
    uint32_t crLabel = 0;         // BDYTXT: label
    uint32_t crDarkShadow = 0;    // C3DSHDK
    uint32_t crHighlight = 0;     // C3DHLT
    uint32_t crLight = 0;         // C3DLIT
    uint32_t crShadow = 0;        // C3DSH
    uint32_t crDisabledLabel = 0; // CDISTXT: label while disabled
};

// Everything the window is made with.
struct CCheckBoxWindowSpec {
    std::string strLabel; // "&" marks the mnemonic
    CRect rect;           // in the parent window's coordinates
    int32_t nCtrlID = 0;
    uint32_t dwStyle = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW;
    CQMFont font;
    // Set without custom colours: draw with the visual style where the system is themed, else
    // in the classic system colours.
    std::optional<CCheckBoxWindowColors> colors;
    // The screen's control area: the window's width stays within the area's width.
    CRect rcArea;
    // Set by the Check Boxes screen's layout: the window's width stays within nWidthLimit too.
    bool bWidthLimited = false;
    int32_t nWidthLimit = 0;
};

class ICheckBoxWindow : public ICtrlWindow {
public:
    virtual std::string GetWindowText() const = 0;
    // Sets the window text and the label, and has the window fit its width to the label again.
    virtual void SetLabel(std::string_view text) = 0;
    virtual int32_t GetCheck() const = 0;
    virtual void SetCheck(int32_t nCheck) = 0;
    // Posts a click to the window (BM_CLICK).
    virtual void PostClick() = 0;
};
