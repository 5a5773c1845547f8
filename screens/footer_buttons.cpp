/*
 * Creates, sizes and places the footer's buttons and carries out what a click on them asks for.
 * For the layout, Measure gives the width a caption wants, ClampWidth fits it to the footer, and
 * Place turns it into a rectangle from the right edge. RunEvent and CloseParent are independent of
 * the layout and do nothing when their event or parent is missing.
 */
#include "screens/footer_buttons.h"

#include "screens/ctrl_message_script.h"
#include "screens/qm_event.h"
#include "screens/screen_close_target.h"
#include "screens/screen_host.h"
#include "screens/text_measurer.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

// The client system's SM_CYBORDER.
constexpr int kBorderHeight = 1;

} // namespace

std::unique_ptr<CVYXCtrlButton> CFooterButtons::Make(CVYXScreenBase& screen, int32_t nID,
                                                     const char* messageID, int32_t nTabOrder)
{
    auto button = std::make_unique<CVYXCtrlButton>();
    button->SetID(nID);
    button->SetText(Caption(screen, messageID));
    button->m_bFTButton = true;
    button->SetVisible(true);
    button->SetEnabled(true);
    button->SetTabOrder(nTabOrder);
    return button;
}

std::string CFooterButtons::Caption(CVYXScreenBase& screen, const char* messageID)
{
    return screen.ExpandVariables(screen.GetLanguageSelector().GetText(messageID));
}

int CFooterButtons::Measure(CVYXScreenBase& screen, CVYXCtrlButton& button)
{
    // The copy goes in as the bounds for wrapping and comes back as the caption's rectangle, from
    // which the width is read.
    CRect rect = screen.GetFooterRect();
    CTextMeasurer().CalcTextRect(button.GetFont(&screen), rect, button.GetText(), 0);
    // A caption 70 wide asks for 70 + 2 + 20 = 92.
    return rect.Width() + 2 * kBorderHeight + 20;
}

int CFooterButtons::ClampWidth(const CRect& footer, int measured)
{
    // This leaves room for four equal buttons, the gaps between them and both margins: a footer
    // 500 wide gives (500 - 30 - 30) / 4 = 110, so a measured 150 becomes 110 and a measured 60
    // becomes 90.
    const int maxWidth = (footer.Width() - 2 * kFooterMargin - 3 * kButtonGap) / 4;
    if (measured < kMinButtonWidth)
        return kMinButtonWidth;
    return std::min(measured, maxWidth);
}

CRect CFooterButtons::Place(const CRect& footer, int32_t right, int w)
{
    // In a footer from 300 to 345 the button runs from 310 to 335.
    const int32_t top = footer.top + (footer.Height() - kButtonHeight) / 2;
    return {right - w, top, right, top + kButtonHeight};
}

bool CFooterButtons::RunEvent(CVYXScreenBase& screen, const char* eventName)
{
    const CQMEvent* event = screen.FindEvent(eventName);
    if (!event)
        return false;
    screen.RunEventScript(CCtrlMessageScript::EventTitle(screen.m_strName, event->m_strName),
                          event->m_strScript, "");
    // True means that the event was found and its script handed over; the script's outcome is not
    // reported.
    return true;
}

void CFooterButtons::CloseParent(CVYXScreenBase& screen)
{
    IScreenHost* parent = screen.GetParentWindow();
    if (!parent || !parent->IsWindow())
        return;
    // Closing is an optional ability of a host, so one without this interface is left alone.
    if (auto* target = dynamic_cast<IScreenCloseTarget*>(parent))
        target->SendClose();
}
