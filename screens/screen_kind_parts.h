#pragma once
// What the built-in screen kinds share when they make and place their fixed controls: the text of
// a message id as the controls show it, the instruction and label texts they create, and text
// heights measured for their layout.
#include "foundation/qm_font.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CVYXCtrlEditField;
class CVYXCtrlStaticText;
class CVYXScreenBase;

class CScreenKindParts {
public:
    // The client system's border height (SM_CYBORDER), which the layouts add around edit fields
    // and buttons.
    static constexpr int32_t kBorder = 1;

    // The text of the message id in the screen's current language (the id itself when the table
    // lacks it), session variables expanded.
    static std::string Text(CVYXScreenBase& screen, std::string_view messageID);
    // A static text that is not a heading, with its ID, text, state and tab order.
    static std::unique_ptr<CVYXCtrlStaticText> MakeStaticText(int32_t nID, std::string_view text,
                                                              bool bVisible, bool bMnemonic,
                                                              int32_t nTabOrder);
    // The settings the kinds give their edit fields: left-aligned single line in normal mode,
    // no scroll bars or right-to-left reading, mask return mode 1, not read-only.
    static void ResetEditStyles(CVYXCtrlEditField& field);
    // The static text of that ID, or null.
    static CVYXCtrlStaticText* FindStaticText(const CVYXScreenBase& screen, int32_t nID);
    // The control area with each edge kept within a range no screen reaches, so that the
    // layouts' sums of edges and heights read from files cannot overflow.
    static CRect LayoutArea(const CRect& controlArea);
    // The rectangle moved to the top, its height kept.
    static CRect MovedTo(const CRect& rect, int32_t nTop);
    // The height of the text word-wrapped within the rectangle's width; -1 when it cannot be
    // measured. Heights and widths are bounded as the layout area's edges are.
    static int32_t TextHeight(const CQMFont& font, const CRect& rect, std::string_view text);
    // The rectangle the text takes word-wrapped within rect's width, at rect's top left corner.
    // rect itself when the text cannot be measured.
    static CRect TextRect(const CQMFont& font, const CRect& rect, std::string_view text);
};
