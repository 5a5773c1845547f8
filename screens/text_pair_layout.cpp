/*
 * Measures both texts at the control area's width, shrinks the pair when the middle control would
 * get too little, then derives all three rectangles from the resulting heights. Both measurements
 * come before the first SetRect, so a failure leaves the controls where they were.
 */
#include "screens/text_pair_layout.h"

#include "screens/fixed_screen_controls.h"
#include "screens/stack_layout_shrink.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"

namespace {

constexpr int64_t kMargin = 5;

} // namespace

bool CTextPairLayout::Place(CVYXScreenBase& screen, CVYXCtrlStaticText& top,
                            CVYXCtrlStaticText& bottom, CVYXCtrlBase& body, BodyEnd end)
{
    const CRect area = screen.GetControlArea();
    int64_t nTop = CFixedScreenControls::TextHeight(top.GetFont(&screen), area, top.GetText());
    int64_t nBottom =
        CFixedScreenControls::TextHeight(bottom.GetFont(&screen), area, bottom.GetText());
    if (nTop < 0 || nBottom < 0)
        return false;
    const int64_t nAreaHeight = int64_t{area.bottom} - area.top;
    // The share kept for the middle control, truncated toward zero.
    const int64_t nKept = nAreaHeight / 2;
    // In an area 200 high, 100 is kept and 10 goes to margins; texts of 60 and 50 bring the sum to
    // 220, so 90 is passed as the height left for both.
    if (nTop + nBottom + nKept + 2 * kMargin > nAreaHeight)
        CStackLayoutShrink::ShrinkTextPair(nTop, nBottom, nAreaHeight - nKept - 2 * kMargin);
    const int64_t topEnd = int64_t{area.top} + nTop;
    const int64_t bottomStart = int64_t{area.bottom} - nBottom;
    top.SetRect(CFixedScreenControls::Across(area, area.top, topEnd), {});
    bottom.SetRect(CFixedScreenControls::Across(area, bottomStart, area.bottom), {});
    const int64_t bodyEnd =
        end == kBodyEndsAboveBottom ? bottomStart - kMargin : bottomStart + kMargin;
    body.SetRect(CFixedScreenControls::Across(area, topEnd + kMargin, bodyEnd), {});
    return true;
}
