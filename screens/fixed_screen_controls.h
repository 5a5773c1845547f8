#pragma once
// What the built-in screen kinds with fixed controls share: the text a control shows for a
// message id, making their static texts, scrolling texts and radio buttons with the settings the
// kinds give them, finding a control of a given kind, measuring a text for the layout, and
// showing a text file in a scrolling text.
#include "foundation/qm_font.h"
#include "screens/screen_geometry.h"
#include "screens/vyx_screen_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlRadioButton;
class CVYXCtrlScrollingText;
class CVYXCtrlStaticText;

class CFixedScreenControls {
public:
    // The text of the message id in the screen's current language, session variables expanded.
    static std::string Text(CVYXScreenBase& screen, std::string_view messageID);

    // A visible, enabled static text with the text of the message id.
    static std::unique_ptr<CVYXCtrlStaticText> MakeStaticText(CVYXScreenBase& screen, int32_t nID,
                                                              std::string_view messageID,
                                                              int32_t nTabOrder, bool bMnemonic,
                                                              bool bHeading = false);
    // A visible, enabled, read-only multi-line scrolling text with a vertical scroll bar,
    // left-aligned and left to right, with the text of the message id.
    static std::unique_ptr<CVYXCtrlScrollingText> MakeReadOnlyText(CVYXScreenBase& screen,
                                                                   int32_t nID,
                                                                   std::string_view messageID,
                                                                   int32_t nTabOrder);
    // A visible, enabled radio button of the group nStartID to nEndID with the text of the
    // message id.
    static std::unique_ptr<CVYXCtrlRadioButton> MakeRadioButton(CVYXScreenBase& screen,
                                                                int32_t nID,
                                                                std::string_view messageID,
                                                                bool bGroup, int32_t nStartID,
                                                                int32_t nEndID, int32_t nTabOrder);

    // The control of that ID when it is of kind T; null otherwise (a control of another kind
    // under a fixed ID, read from a file, counts as missing).
    template <class T> static T* Find(const CVYXScreenBase& screen, int32_t nID)
    {
        return dynamic_cast<T*>(screen.FindControlByID(nID));
    }

    // The height of the text word-wrapped in the area's width, in the font; -1 when it cannot
    // be measured.
    static int64_t TextHeight(const CQMFont& font, const CRect& area, std::string_view text);

    // The scrolling text's file: its path is the text of the message id; the control shows the
    // file's content (session variables expanded when asked) or the message of the reading
    // error.
    static void ShowTextFile(CVYXScreenBase& screen, CVYXCtrlScrollingText& control,
                             std::string_view fileMessageID, bool bExpandVariables);

    // A rectangle across the area's width from top to bottom, both wrapped to 32 bits.
    static CRect Across(const CRect& area, int64_t top, int64_t bottom);
};
