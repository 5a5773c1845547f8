/*
 * Supplies the Help, Back, Next and Cancel buttons in the footer of a screen and answers their
 * clicks. kButtons is the shared table: Reset makes the controls from it, Layout takes the caption
 * ids from it and AddDefaultTexts the default captions. A click reaches OnCtrlMessage, which runs
 * the button's screen event; AddDefaultEvents enters the default scripts for those events. Buttons
 * are looked up by id when needed, and one that is not found is skipped.
 */
#include "screens/vyx_screen_navigate_btns_base.h"

#include "screens/ctrl_event_message.h"
#include "screens/footer_buttons.h"
#include "screens/screen_host.h"
#include "screens/vyx_ctrl_button.h"

#include <algorithm>
#include <utility>

RV_IMPLEMENT_SERIAL(CVYXScreenNavigateBtnsBase)

namespace {

struct DefaultEvent {
    const char* pszName;
    const char* pszArgs;
    const char* pszScript;
};

// The names must match those OnCtrlMessage passes to RunEvent, or a click would not find its
// script.
constexpr DefaultEvent kNavigationEvents[] = {
    {"On Preload", "", ""},
    {"On Back", "", "Screen.Back();"},
    {"On Next", "", "Screen.Next();"},
    {"On Cancel", "", "if g_ConfirmSetupAbort() then\r\n\tApplication.Exit();\r\nend"},
    {"On Help", "", ""},
    {"On Ctrl Message", "number e_CtrlID, number e_MsgID, table e_Details", ""},
};

const NavigationButtonInfo& ButtonInfo(int32_t nID)
{
    // nID must be one of the four ids in kButtons: the result is used without a test for the end
    // of the table.
    return *std::find_if(std::begin(CVYXScreenNavigateBtnsBase::kButtons),
                         std::end(CVYXScreenNavigateBtnsBase::kButtons),
                         [nID](const NavigationButtonInfo& info) { return info.nID == nID; });
}

} // namespace

const NavigationButtonInfo CVYXScreenNavigateBtnsBase::kButtons[4] = {
    {kCtrlIDHelp, "IDS_CTRL_BUTTON_HELP", "Help", 75},
    {kCtrlIDBack, "IDS_CTRL_BUTTON_BACK", "< Back", 76},
    {kCtrlIDNext, "IDS_CTRL_BUTTON_NEXT", "Next >", -10},
    {kCtrlIDCancel, "IDS_CTRL_BUTTON_CANCEL", "Cancel", -9},
};

CVYXScreenNavigateBtnsBase::CVYXScreenNavigateBtnsBase() : CVYXScreenBase(ResetByDerived{})
{
    CVYXScreenNavigateBtnsBase::Reset();
}

// Leaves the buttons unmade: a virtual call from here would not reach the derived Reset, so the
// derived constructor calls its own, which in turn runs this class's Reset.
CVYXScreenNavigateBtnsBase::CVYXScreenNavigateBtnsBase(ResetByDerived tag) : CVYXScreenBase(tag) {}

void CVYXScreenNavigateBtnsBase::Reset()
{
    CVYXScreenBase::Reset();
    if (!WithDefaultParts())
        return;
    for (const NavigationButtonInfo& info : kButtons)
        m_aControls.push_back(
            CFooterButtons::Make(*this, info.nID, info.pszMessageID, info.nTabOrder));
}

CVYXCtrlButton* CVYXScreenNavigateBtnsBase::FindButton(int32_t nID) const
{
    return dynamic_cast<CVYXCtrlButton*>(FindControlByID(nID));
}

// The captions are brought up to date before they are measured, so that after a language switch
// the buttons are sized by the captions they are about to show.
void CVYXScreenNavigateBtnsBase::Layout(IScreenHost* parent, bool bDesignMode,
                                        const CRect& rcScreen, int32_t nFurther)
{
    CVYXScreenBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return;
    for (const NavigationButtonInfo& info : kButtons) {
        if (CVYXCtrlButton* button = FindButton(info.nID))
            button->SetText(CFooterButtons::Caption(*this, info.pszMessageID));
    }
    const CRect footer = m_rcFooter;
    const int w = CFooterButtons::ClampWidth(footer, GetNavButtonWidth(parent));
    const int32_t gap = CFooterButtons::kButtonGap;
    // Cancel, Next and Back run leftwards from the right margin, and Help starts at the left one;
    // Place is given the right edge. Taking w 80, margin 10 and gap 6 as an example, a footer from
    // 0 to 500 gives Cancel 410 to 490, Next 324 to 404, Back 238 to 318 and Help 10 to 90. A
    // missing button still leaves its space.
    const CRect cancel = CFooterButtons::Place(footer, footer.right - CFooterButtons::kFooterMargin, w);
    const CRect next = CFooterButtons::Place(footer, cancel.left - gap, w);
    const CRect back = CFooterButtons::Place(footer, next.left - gap, w);
    const CRect help =
        CFooterButtons::Place(footer, footer.left + CFooterButtons::kFooterMargin + w, w);
    const std::pair<int32_t, CRect> placed[] = {
        {kCtrlIDCancel, cancel}, {kCtrlIDNext, next}, {kCtrlIDBack, back}, {kCtrlIDHelp, help}};
    for (const auto& [nID, rect] : placed) {
        if (CVYXCtrlButton* button = FindButton(nID))
            button->SetRect(rect, {});
    }
}

int CVYXScreenNavigateBtnsBase::GetNavButtonWidth(IScreenHost* parent)
{
    if (!parent)
        return 0;
    // One width serves all four, so the widest button decides; with no buttons it is 0.
    int widest = 0;
    for (int32_t nID : {kCtrlIDCancel, kCtrlIDNext, kCtrlIDBack, kCtrlIDHelp}) {
        if (CVYXCtrlButton* button = FindButton(nID))
            widest = std::max(widest, CFooterButtons::Measure(*this, *button));
    }
    return widest;
}

void CVYXScreenNavigateBtnsBase::OnCtrlMessage(CCtrlEventMessage* message)
{
    if (message) {
        const bool bClick = message->m_nMsgID == kCtrlMsgClicked;
        switch (message->m_nCtrlID) {
        case kCtrlIDNext:
        case kCtrlIDBack:
            // Other messages of Next and Back are not marked as handled here, whereas Cancel and
            // Help mark every message.
            if (!bClick)
                break;
            message->m_bHandled = true;
            // The parent is closed only if RunEvent returns true; Help below ignores the result
            // and so does not close it.
            if (CFooterButtons::RunEvent(*this, message->m_nCtrlID == kCtrlIDNext ? "On Next"
                                                                                 : "On Back"))
                CFooterButtons::CloseParent(*this);
            break;
        case kCtrlIDCancel:
            message->m_bHandled = true;
            if (bClick && CFooterButtons::RunEvent(*this, "On Cancel"))
                CFooterButtons::CloseParent(*this);
            break;
        case kCtrlIDHelp:
            message->m_bHandled = true;
            if (bClick)
                CFooterButtons::RunEvent(*this, "On Help");
            break;
        default:
            break;
        }
    }
    // Reached on every path, with handled messages and null alike.
    CVYXScreenBase::OnCtrlMessage(message);
}

void CVYXScreenNavigateBtnsBase::AddDefaultEvents()
{
    std::vector<std::string> names;
    for (const DefaultEvent& event : kNavigationEvents) {
        AddEvent(event.pszName, event.pszArgs, event.pszScript);
        names.emplace_back(event.pszName);
    }
    KeepEvents(names);
}

void CVYXScreenNavigateBtnsBase::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenBase::AddDefaultTexts(messages);
    for (int32_t nID : {kCtrlIDNext, kCtrlIDBack, kCtrlIDCancel, kCtrlIDHelp}) {
        const NavigationButtonInfo& info = ButtonInfo(nID);
        SetMessageText(messages, info.pszMessageID, info.pszDefaultText);
    }
}
