/*
 * Shows a list box between two instruction texts. Both Reset and Layout fill the list through
 * TakeListText, so its stored text and its items are set together from the same message text.
 * Layout refreshes the texts first and then leaves the placing to CTextPairLayout, which needs a
 * live parent window. The class adds no fields of its own.
 */
#include "screens/vyx_screen_list_box.h"

#include "screens/fixed_screen_controls.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/text_pair_layout.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_static_text.h"

RV_IMPLEMENT_SERIAL(CVYXScreenListBox)

namespace {

constexpr const char* kTopMessageID = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
constexpr const char* kBottomMessageID = "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS";
constexpr const char* kListMessageID = "IDS_CTRL_LISTBOX";

// The list keeps the lines it was made from; a window it has is left as it is.
void TakeListText(CVYXScreenBase& screen, CVYXCtrlListBox& list)
{
    list.m_strText = CFixedScreenControls::Text(screen, kListMessageID);
    list.SetItemsText(list.m_strText);
}

} // namespace

bool CVYXScreenListBox::RegisterKind()
{
    // Registers a maker, not a screen: each call returns a new screen, owned by the caller, with
    // madeFor passed on to the constructor.
    return CScreenLoader::RegisterKind(
        kScreenListBox, [](EScreenMadeFor madeFor) { return std::make_unique<CVYXScreenListBox>(madeFor); });
}

CVYXScreenListBox::CVYXScreenListBox(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenListBox::Reset();
}

void CVYXScreenListBox::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_nType = kScreenListBox;
    m_pParentWindow = nullptr;
    if (!WithDefaultParts())
        return;
    // These controls follow the four navigation buttons in m_aControls, while tab orders 1 to 3
    // run down the screen.
    m_aControls.push_back(CFixedScreenControls::MakeStaticText(
        *this, kCtrlIDTopInstructions, kTopMessageID, 1, false));
    auto list = std::make_unique<CVYXCtrlListBox>();
    list->SetID(kListID);
    list->SetVisible(true);
    list->SetEnabled(true);
    list->SetSorted(false);
    list->SetTabOrder(2);
    // Has to come before the push_back below, since std::move leaves list null.
    TakeListText(*this, *list);
    m_aControls.push_back(std::move(list));
    m_aControls.push_back(CFixedScreenControls::MakeStaticText(
        *this, kCtrlIDBottomInstructions, kBottomMessageID, 3, false));
}

void CVYXScreenListBox::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, kTopMessageID, "Please select one of the following options:");
    SetMessageText(messages, kBottomMessageID, "");
    SetMessageText(messages, kListMessageID, "");
}

// The list reaches 5 pixels into the bottom text's rectangle rather than stopping short of it,
// unlike the body of the Scrolling Text Progress screen, so that existing screens keep their look.
void CVYXScreenListBox::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                               int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    m_pParentWindow = parent;
    auto* top = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kCtrlIDTopInstructions);
    auto* bottom = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kCtrlIDBottomInstructions);
    auto* list = CFixedScreenControls::Find<CVYXCtrlListBox>(*this, kListID);
    // All three controls are needed; if one is missing or of another type, their texts stay
    // unchanged and none of them is placed, though the parent is already remembered.
    if (!top || !bottom || !list)
        return;
    top->SetMnemonic(false);
    bottom->SetMnemonic(false);
    // Refreshed before the window test, so a message text changed since Reset reaches the controls
    // even when there is no window to place them in.
    TakeListText(*this, *list);
    top->SetText(CFixedScreenControls::Text(*this, kTopMessageID));
    bottom->SetText(CFixedScreenControls::Text(*this, kBottomMessageID));
    if (!parent || !parent->IsWindow())
        return;
    CTextPairLayout::Place(*this, *top, *bottom, *list, CTextPairLayout::kBodyReachesIntoBottom);
}
