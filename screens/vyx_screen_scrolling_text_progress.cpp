/*
 * Builds a progress screen with a text above, a scrolling body and a text below, on top of the
 * progress base. Reset creates the three controls and AddDefaultTexts seeds their messages. Layout
 * finds them by id, refreshes their texts and hands them to the shared pair layout. The body's
 * text is state that outlives a layout, while the other two texts are taken from their messages
 * each time.
 */
#include "screens/vyx_screen_scrolling_text_progress.h"

#include "foundation/archive.h"
#include "screens/fixed_screen_controls.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/text_pair_layout.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"

RV_IMPLEMENT_SERIAL(CVYXScreenScrollingTextProgress)

namespace {

constexpr const char* kProgressTopMessageID = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
constexpr const char* kProgressBottomMessageID = "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS";
constexpr const char* kProgressBodyMessageID = "IDS_CTRL_SCROLLTEXT_BODY";
constexpr int32_t kProgressBodyID = 400;

} // namespace

bool CVYXScreenScrollingTextProgress::RegisterKind()
{
    return CScreenLoader::RegisterKind(kScreenScrollingTextProgress, [](EScreenMadeFor madeFor) {
        return std::make_unique<CVYXScreenScrollingTextProgress>(madeFor);
    });
}

CVYXScreenScrollingTextProgress::CVYXScreenScrollingTextProgress(EScreenMadeFor madeFor) : CVYXProgressScreenBase(ResetByDerived{madeFor})
{
    CVYXScreenScrollingTextProgress::Reset();
}

void CVYXScreenScrollingTextProgress::Serialize(CArchive& ar)
{
    CVYXProgressScreenBase::Serialize(ar);
    // The version follows the base's data in the stored form, so this order must stay the same for
    // storing and loading.
    ar.ExchangeVersion(1);
}

void CVYXScreenScrollingTextProgress::Reset()
{
    CVYXProgressScreenBase::Reset();
    // Set after the base's Reset, so that nothing the base does there can replace this type code.
    m_nType = kScreenScrollingTextProgress;
    if (!WithDefaultParts())
        return;
    m_aControls.push_back(CFixedScreenControls::MakeStaticText(
        *this, kCtrlIDTopInstructions, kProgressTopMessageID, 1, false));
    m_aControls.push_back(
        CFixedScreenControls::MakeReadOnlyText(*this, kProgressBodyID, kProgressBodyMessageID, 2));
    m_aControls.push_back(CFixedScreenControls::MakeStaticText(
        *this, kCtrlIDBottomInstructions, kProgressBottomMessageID, 3, false));
}

void CVYXScreenScrollingTextProgress::AddDefaultTexts(CMessageList& messages)
{
    CVYXProgressScreenBase::AddDefaultTexts(messages);
    SetMessageText(messages, kProgressTopMessageID, "Performing Actions: ");
    SetMessageText(messages, kProgressBottomMessageID, "");
    SetMessageText(messages, kProgressBodyMessageID, "");
}

// A body text already set (by the designer or a script) is kept; only an empty body takes the
// text of its message id.
void CVYXScreenScrollingTextProgress::Layout(IScreenHost* parent, bool bDesignMode,
                                             const CRect& rcScreen, int32_t nFurther)
{
    CVYXProgressScreenBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    // The base's layout has already run by now; only this screen's three controls are left as they
    // were.
    if (!parent || !parent->IsWindow())
        return;
    auto* top = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kCtrlIDTopInstructions);
    auto* bottom = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kCtrlIDBottomInstructions);
    auto* body = CFixedScreenControls::Find<CVYXCtrlScrollingText>(*this, kProgressBodyID);
    if (!top || !bottom || !body)
        return;
    top->SetMnemonic(false);
    bottom->SetMnemonic(false);
    // Without this test, another layout while actions run would replace the scripts' output with
    // the message text. A body that was emptied on purpose also takes the message text again.
    if (body->GetText().empty())
        body->SetText(CFixedScreenControls::Text(*this, kProgressBodyMessageID));
    // Unlike the body, these two are overwritten at each layout, so a text set directly on either
    // control does not last.
    top->SetText(CFixedScreenControls::Text(*this, kProgressTopMessageID));
    bottom->SetText(CFixedScreenControls::Text(*this, kProgressBottomMessageID));
    CTextPairLayout::Place(*this, *top, *bottom, *body, CTextPairLayout::kBodyEndsAboveBottom);
}
