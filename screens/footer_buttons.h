#pragma once
// What the navigation and progress screen bases share about their footer buttons: making them,
// their captions, their width and place in the footer, and running the event a click asks for.
#include "screens/screen_geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class CVYXCtrlButton;
class CVYXScreenBase;

class CFooterButtons {
public:
    static constexpr int kButtonHeight = 25;
    static constexpr int kMinButtonWidth = 90;
    static constexpr int kFooterMargin = 15;
    static constexpr int kButtonGap = 10;

    // A footer button with its caption, visible and enabled.
    static std::unique_ptr<CVYXCtrlButton> Make(CVYXScreenBase& screen, int32_t nID,
                                                const char* messageID, int32_t nTabOrder);
    // The caption of a message id: its text in the screen's current language, variables
    // expanded.
    static std::string Caption(CVYXScreenBase& screen, const char* messageID);
    // The width the button needs for its caption: the caption measured word-wrapped within the
    // footer in the button's font, plus two borders and 20. A caption that cannot be measured
    // counts as wide as the footer.
    static int Measure(CVYXScreenBase& screen, CVYXCtrlButton& button);
    // At least 90; above that, no more than (footer width - 60) / 4.
    static int ClampWidth(const CRect& footer, int measured);
    // A button w wide with its right edge at `right`, centred in the footer's height.
    static CRect Place(const CRect& footer, int32_t right, int w);
    // Runs the named event, when the screen has it, with an empty preamble; true when it ran.
    static bool RunEvent(CVYXScreenBase& screen, const char* eventName);
    // Closes the screen's parent window when it is live and can be closed.
    static void CloseParent(CVYXScreenBase& screen);
};
