#pragma once
// The edit window of an edit-field control, as the control sees it: the user interface implements
// it over an edit that takes an input mask, and the host's ICtrlWindowFactory makes
// it.
#include "foundation/qm_font.h"
#include "screens/ctrl_window.h"
#include "screens/ctrl_window_styles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CVYXCtrlEditField;

// The style's colours for an edit field. The background brush is a solid one of the background
// colour, custom or not; a read-only window shows the button-face colour instead.
struct CMaskedEditWindowColors {
    uint32_t crBackground = 0; // CBG
    uint32_t crText = 0;       // CTEXT
};

// Everything the window is made with.
struct CMaskedEditWindowSpec {
    CRect rect; // in the parent window's coordinates
    int32_t nCtrlID = 0;
    uint32_t dwStyle = 0;   // WS_*, ES_* (see CVYXCtrlEditField::GetWindowStyle)
    uint32_t dwExStyle = 0; // WS_EX_CLIENTEDGE, WS_EX_RTLREADING
    CQMFont font;
    std::optional<CMaskedEditWindowColors> colors; // only with the style's custom colours
    // Masked input: the mask, the prompt character shown in the free places and the text as the
    // input data. Otherwise strText is the window text.
    bool bMasked = false;
    std::string strMask;
    char chPrompt = ' ';
    std::string strText;
};

class IMaskedEditWindow : public ICtrlWindow {
public:
    virtual std::string GetWindowText() const = 0;
    virtual void SetWindowText(std::string_view text) = 0;
    virtual void SetReadOnly(bool bReadOnly) = 0;
    // Focuses the window and selects the range; with bScroll also scrolls the caret into view.
    virtual void SetSel(int32_t nStart, int32_t nEnd, bool bScroll) = 0;
};
