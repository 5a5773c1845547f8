/*
 * Builds and lays out a screen that adds a single read-only scrolling text to what the navigation
 * base provides. Reset creates the control, AddDefaultTexts supplies the message it shows, and
 * Layout looks the control up again and fills it. The control id links Reset to Layout, and the
 * message ids link both to AddDefaultTexts, so each must stay the same in all of them.
 */
#include "screens/vyx_screen_scrolling_text.h"

#include "screens/fixed_screen_controls.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_scrolling_text.h"

RV_IMPLEMENT_SERIAL(CVYXScreenScrollingText)

namespace {

constexpr int32_t kBodyID = 400;
constexpr const char* kBodyMessageID = "IDS_CTRL_SCROLLTEXT_BODY";
constexpr const char* kFileMessageID = "IDS_CTRL_SCROLLTEXT_FILE";

} // namespace

bool CVYXScreenScrollingText::RegisterKind()
{
    return CScreenLoader::RegisterKind(
        kScreenScrollingText, [](EScreenMadeFor madeFor) { return std::make_unique<CVYXScreenScrollingText>(madeFor); });
}

CVYXScreenScrollingText::CVYXScreenScrollingText(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenScrollingText::Reset();
}

void CVYXScreenScrollingText::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_nType = kScreenScrollingText;
    // Without default parts the control is not added here; Layout then returns early if it finds
    // none.
    if (!WithDefaultParts())
        return;
    m_aControls.push_back(
        CFixedScreenControls::MakeReadOnlyText(*this, kBodyID, kBodyMessageID, 1));
}

void CVYXScreenScrollingText::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, kBodyMessageID, "Insert your text here...");
    SetMessageText(messages, kFileMessageID, "");
}

void CVYXScreenScrollingText::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                     int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    auto* body = CFixedScreenControls::Find<CVYXCtrlScrollingText>(*this, kBodyID);
    if (!body)
        return;
    body->SetText(CFixedScreenControls::Text(*this, kBodyMessageID));
    body->SetRect(m_rcControlArea, {});
    // Comes after SetText so that the file's content is shown last.
    if (body->m_nSpecifyType == 0)
        CFixedScreenControls::ShowTextFile(*this, *body, kFileMessageID, true);
}
