#pragma once
// The window of a radio-button control, made by the host's ICtrlWindowFactory. The user interface
// implements it and does all painting.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlRadioButton;

class IRadioButtonWindow : public ICtrlWindow {
public:
    virtual int32_t GetCheck() const = 0;
    virtual void SetCheck(int32_t nState) = 0;
    // Checks this button and unchecks the others of its group: the parent checks the control's
    // range StartID to EndID.
    virtual void CheckInGroup() = 0;
    virtual std::string GetText() const = 0;
    // Copies the label into the window, which then fits its width to it.
    virtual void SetLabel(std::string_view text) = 0;
    // Clicks the button as the user would, after the current message.
    virtual void PostClick() = 0;
};

// The style's colours as the window uses them (roles of the owner-drawn check windows).
struct CRadioButtonColors {
    uint32_t nFill = 0;         // CBG: inside of the ring
    uint32_t nMark = 0;         // CTEXT: the dot
    uint32_t nLabel = 0;        // BDYTXT
    uint32_t nDarkShadow = 0;   // C3DSHDK, and the three below: the ring
    uint32_t nHighlight = 0;    // C3DHLT
    uint32_t nLight = 0;        // C3DLIT
    uint32_t nShadow = 0;       // C3DSH
    uint32_t nDisabledText = 0; // CDISTXT
};

// How the window is made: everything the radio-button control decides about it.
struct CRadioButtonWindowSpec {
    CRect rect;           // in the parent's coordinates
    int32_t nID = 0;      // the control ID, the window's ID
    std::string label;    // "&" marks the mnemonic
    bool bGroup = false;  // first button of a group
    bool bEnabled = true;
    CQMFont font;
    CRect controlArea;    // the screen's control area; limits the window's width
    // With custom colours the window draws only in these; else with system or visual-style
    // colours.
    bool bCustomColors = false;
    CRadioButtonColors colors;
    int32_t nCheck = 0;   // the check state shown from the start
};
