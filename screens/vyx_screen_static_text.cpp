/*
 * Builds a screen with a heading above a body text. Reset creates both controls, AddDefaultTexts
 * seeds their messages, and Layout refreshes the texts, measures the heading and gives the body
 * what is left below it. Layout does nothing beyond the base's work unless both controls are
 * found.
 */
#include "screens/vyx_screen_static_text.h"

#include "screens/fixed_screen_controls.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXScreenStaticText)

namespace {

constexpr int32_t kStaticBodyID = 200;
constexpr int32_t kHeadingID = 300;
constexpr const char* kStaticBodyMessageID = "IDS_CTRL_STATICTEXT_BODY";
constexpr const char* kHeadingMessageID = "IDS_CTRL_HEADINGTEXT_BODY";

} // namespace

bool CVYXScreenStaticText::RegisterKind()
{
    return CScreenLoader::RegisterKind(
        kScreenStaticText, [](EScreenMadeFor madeFor) { return std::make_unique<CVYXScreenStaticText>(madeFor); });
}

CVYXScreenStaticText::CVYXScreenStaticText(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenStaticText::Reset();
}

void CVYXScreenStaticText::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_nType = kScreenStaticText;
    if (!WithDefaultParts())
        return;
    m_aControls.push_back(
        CFixedScreenControls::MakeStaticText(*this, kStaticBodyID, kStaticBodyMessageID, 1, false));
    // Added after the body although it is shown above it; Layout finds both by id, so their order
    // in the list does not decide their places.
    m_aControls.push_back(
        CFixedScreenControls::MakeStaticText(*this, kHeadingID, kHeadingMessageID, 2, false, true));
}

void CVYXScreenStaticText::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, kStaticBodyMessageID, "Your text goes here.");
    SetMessageText(messages, kHeadingMessageID, "Title");
}

void CVYXScreenStaticText::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                  int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    auto* body = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kStaticBodyID);
    auto* heading = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kHeadingID);
    if (!body || !heading)
        return;
    body->SetMnemonic(false);
    heading->SetMnemonic(false);
    body->SetText(CFixedScreenControls::Text(*this, kStaticBodyMessageID));
    heading->SetText(CFixedScreenControls::Text(*this, kHeadingMessageID));
    const CRect area = m_rcControlArea;
    // Handled before the window test because nothing has to be measured here, so this case also
    // works without a live parent window.
    if (!heading->IsVisible()) {
        body->SetRect(area, {});
        heading->SetRect({}, {});
        return;
    }
    if (!parent || !parent->IsWindow())
        return;
    const int64_t h =
        CFixedScreenControls::TextHeight(heading->GetFont(this), area, heading->GetText());
    // When measuring fails, both controls keep their earlier rectangles but already have their new
    // texts.
    if (h < 0)
        return;
    // Capped so that a long heading ends at the area's bottom. With an area from 100 to 300 and a
    // heading 40 high, the heading ends at 140 and the body runs from 145 to 300.
    const int64_t headingEnd = std::min<int64_t>(int64_t{area.top} + h, area.bottom);
    heading->SetRect(CFixedScreenControls::Across(area, area.top, headingEnd), {});
    body->SetRect(CFixedScreenControls::Across(area, headingEnd + 5, area.bottom), {});
}
