/*
 * Builds and arranges the screen on which the user picks the install folder. Reset makes the six
 * controls; Layout refreshes their texts, measures them and stacks them from the top of the
 * control area. When the stack is too high, FitStack reworks the rectangles through ShrinkGaps,
 * ShrinkRectToShare and Restack before the controls get them. m_strVariable is the screen's own
 * copy of the variable name: it is what gets stored, and Layout hands it on to the edit field.
 */
#include "screens/vyx_screen_install_folder.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/screen_host.h"
#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>
#include <utility>

RV_IMPLEMENT_SERIAL(CVYXScreenInstallFolder)

namespace {

constexpr char kTopText[] = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
constexpr char kLabelText[] = "IDS_CTRL_STATICTEXT_LABEL_01";
constexpr char kFolderText[] = "IDS_CTRL_EDIT_FOLDER";
constexpr char kBrowseText[] = "IDS_CTRL_BUTTON_BROWSE";
constexpr char kRequiredText[] = "IDS_CTRL_STATICTEXT_SPACEREQUIRED";
constexpr char kAvailableText[] = "IDS_CTRL_STATICTEXT_SPACEAVAILABLE";

constexpr int32_t kEditBorder = CScreenKindParts::kBorder;

} // namespace

std::unique_ptr<CVYXScreenBase> CVYXScreenInstallFolder::CreateKind(EScreenMadeFor madeFor)
{
    return std::make_unique<CVYXScreenInstallFolder>(madeFor);
}

CVYXScreenInstallFolder::CVYXScreenInstallFolder(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenInstallFolder::Reset();
}

void CVYXScreenInstallFolder::Serialize(CArchive& ar)
{
    CVYXScreenNavigateBtnsBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_strVariable);
}

void CVYXScreenInstallFolder::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_nType = kTypeCode;
    // Set before MakeControls, which copies it into the edit field.
    m_strVariable = "%AppFolder%";
    m_pParentWindow = nullptr;
    if (WithDefaultParts())
        MakeControls();
}

void CVYXScreenInstallFolder::MakeControls()
{
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kCtrlIDTopInstructions, CScreenKindParts::Text(*this, kTopText), true, false, 1));
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kLabelID, CScreenKindParts::Text(*this, kLabelText), true, true, 2));

    auto edit = std::make_unique<CVYXCtrlEditField>();
    edit->SetID(kFolderEditID);
    edit->SetText(CScreenKindParts::Text(*this, kFolderText));
    CScreenKindParts::ResetEditStyles(*edit);
    edit->m_strVariable = m_strVariable;
    edit->SetTabOrder(3);
    m_aControls.push_back(std::move(edit));

    auto browse = std::make_unique<CVYXCtrlButton>();
    browse->SetID(kBrowseButtonID);
    browse->SetText(CScreenKindParts::Text(*this, kBrowseText));
    browse->m_bFTButton = false;
    browse->SetTabOrder(4);
    m_aControls.push_back(std::move(browse));

    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kSpaceRequiredID, CScreenKindParts::Text(*this, kRequiredText), true, true, 5));
    m_aControls.push_back(CScreenKindParts::MakeStaticText(
        kSpaceAvailableID, CScreenKindParts::Text(*this, kAvailableText), true, true, 6));
}

void CVYXScreenInstallFolder::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    // The top text below tells the user to click Change, so this caption and that sentence have to
    // be changed together.
    SetMessageText(messages, kBrowseText, "Change...");
    SetMessageText(messages, kFolderText, "%AppFolder%");
    SetMessageText(messages, kTopText,
                   "The software will be installed in the folder listed below. To select a "
                   "different location, either type in a new path, or click Change to browse for "
                   "an existing folder.");
    SetMessageText(messages, kLabelText, "Install %ProductName% to:");
    SetMessageText(messages, kRequiredText, "Space required: %SpaceRequired%");
    SetMessageText(messages, kAvailableText, "Space available on selected drive: %SpaceAvailable%");
}

bool CVYXScreenInstallFolder::LoadKindXML(CXmlDocument& doc)
{
    // Only the screen's field is read here; an edit field already made keeps its former variable
    // until the next Layout copies this one over.
    XMLReadString(doc, "Variable", m_strVariable);
    return true;
}

bool CVYXScreenInstallFolder::SaveKindXML(CXmlDocument& doc) const
{
    XMLWriteString(doc, "Variable", m_strVariable);
    return true;
}

void CVYXScreenInstallFolder::Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                                     int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return;
    CVYXCtrlStaticText* top = CScreenKindParts::FindStaticText(*this, kCtrlIDTopInstructions);
    if (!top)
        return;
    top->SetMnemonic(false);
    CVYXCtrlStaticText* label = CScreenKindParts::FindStaticText(*this, kLabelID);
    // Each lookup runs only if the one before it succeeded, so the single test of edit below also
    // proves label, required and available non-null.
    CVYXCtrlStaticText* required =
        label ? CScreenKindParts::FindStaticText(*this, kSpaceRequiredID) : nullptr;
    CVYXCtrlStaticText* available =
        required ? CScreenKindParts::FindStaticText(*this, kSpaceAvailableID) : nullptr;
    auto* edit =
        available ? dynamic_cast<CVYXCtrlEditField*>(FindControlByID(kFolderEditID)) : nullptr;
    if (!edit)
        return;
    edit->m_strVariable = m_strVariable;
    auto* browse = dynamic_cast<CVYXCtrlButton*>(FindControlByID(kBrowseButtonID));
    if (!browse)
        return;
    // The texts go in before any measuring, because the heights and the button width below come
    // from GetText.
    top->SetText(CScreenKindParts::Text(*this, kTopText));
    label->SetText(CScreenKindParts::Text(*this, kLabelText));
    edit->SetText(CScreenKindParts::Text(*this, kFolderText));
    browse->SetText(CScreenKindParts::Text(*this, kBrowseText));
    required->SetText(CScreenKindParts::Text(*this, kRequiredText));
    available->SetText(CScreenKindParts::Text(*this, kAvailableText));

    const CRect ca = CScreenKindParts::LayoutArea(m_rcControlArea);
    Stack stack;
    CRect& rcTop = stack.rects[kTop];
    CRect& rcLabel = stack.rects[kLabel];
    CRect& rcEdit = stack.rects[kEdit];
    CRect& rcRequired = stack.rects[kRequired];
    CRect& rcAvailable = stack.rects[kAvailable];
    rcTop = {ca.left, ca.top, ca.right,
             ca.top + CScreenKindParts::TextHeight(top->GetFont(this), ca, top->GetText())};
    const int32_t labelTop = rcTop.bottom + 30;
    rcLabel = {ca.left, labelTop, ca.right,
               labelTop + CScreenKindParts::TextHeight(label->GetFont(this), ca, label->GetText())};
    const int32_t editTop = rcLabel.bottom + 5;
    // The height comes from a fixed sample, not from the folder text, so a long or empty path does
    // not change it. A sample 16 high gives 24 plus both borders.
    const int32_t editHeight =
        8 + 2 * kEditBorder + CScreenKindParts::TextHeight(edit->GetFont(this), ca, "||");
    rcEdit = {ca.left, editTop, ca.right, editTop + editHeight};

    CRect rcBrowse = {rcEdit.right, rcEdit.top, rcEdit.right, rcEdit.top};
    if (browse->IsVisible()) {
        const CRect caption =
            CScreenKindParts::TextRect(browse->GetFont(this), ca, browse->GetText());
        // At least as wide as the button is high, but capped at half the area. In an area from 0
        // to 300 a width of 80 puts the button at 220 to 300 and ends the field at 215; a width of
        // 200 is cut to 150.
        int32_t width =
            std::max(caption.Width() + 20 + 2 * kEditBorder, editHeight + 2 * kEditBorder);
        width = std::min(width, ca.Width() / 2);
        rcBrowse = {ca.right - width, rcEdit.top - kEditBorder, ca.right,
                    rcEdit.bottom + kEditBorder};
        rcEdit.right = rcBrowse.left - 5;
    }

    // A hidden text becomes an empty rectangle at the end of what lies above it, so the sums after
    // it still hold.
    rcRequired = {ca.left, rcEdit.bottom, ca.right, rcEdit.bottom};
    if (required->IsVisible()) {
        rcRequired.top = rcEdit.bottom + 45;
        rcRequired.bottom = rcRequired.top + CScreenKindParts::TextHeight(
                                                 required->GetFont(this), ca, required->GetText());
    }
    rcAvailable = {ca.left, rcRequired.bottom, ca.right, rcRequired.bottom};
    if (available->IsVisible()) {
        // The 45 pixel gap belongs to whichever space text comes first. With the field ending at
        // 200 and a required text 16 high, required takes 245 to 261 and available starts at 271;
        // with required hidden, available starts at 245.
        rcAvailable.top = rcRequired.bottom + (required->IsVisible() ? 10 : 45);
        rcAvailable.bottom =
            rcAvailable.top +
            CScreenKindParts::TextHeight(available->GetFont(this), ca, available->GetText());
    }

    // Five pixels at the foot stay free: in an area 300 high a stack of 295 is left as it is and
    // one of 296 is fitted.
    if (rcAvailable.bottom - ca.top > ca.Height() - 5)
        FitStack(stack, rcBrowse, ca);

    top->SetRect(rcTop, {});
    label->SetRect(rcLabel, {});
    edit->SetRect(rcEdit, {});
    browse->SetRect(rcBrowse, {});
    required->SetRect(rcRequired, {});
    available->SetRect(rcAvailable, {});
}

// The room left beside the edit field is shared out: first the gaps narrow, then the top text
// gives up height (down to 60 percent of the room), then the label and the two space texts (to 13
// percent each). Without any room the edit field takes the whole control area.
void CVYXScreenInstallFolder::FitStack(Stack& stack, CRect& button, const CRect& ca) const
{
    const int32_t nRoom = ca.Height() - stack.rects[kEdit].Height() - 5;
    // The positions set in this branch are final, so it returns without Restack; the four texts
    // are left with no height at the upper and lower edges.
    if (nRoom <= 0) {
        stack.gaps.fill(0);
        stack.rects[kTop] = {ca.left, ca.top, ca.right, ca.top};
        stack.rects[kLabel] = stack.rects[kTop];
        stack.rects[kEdit] = ca;
        stack.rects[kRequired] = {ca.left, ca.bottom, ca.right, ca.bottom};
        stack.rects[kAvailable] = stack.rects[kRequired];
        button = CScreenKindParts::MovedTo(button, ca.top);
        return;
    }
    // Texts lose height only when narrower gaps were not enough. The shares add up to 99 percent,
    // and the loop stops at the first text whose loss makes the four fit, so those after it keep
    // their height.
    if (!ShrinkGaps(stack, nRoom)) {
        const std::pair<int, int> shares[] = {
            {kTop, 60}, {kLabel, 13}, {kRequired, 13}, {kAvailable, 13}};
        for (const auto& [nIndex, nPercent] : shares) {
            if (ShrinkRectToShare(stack, nIndex, nPercent, nRoom))
                break;
        }
    }
    Restack(stack, button);
}

bool CVYXScreenInstallFolder::ShrinkGaps(Stack& stack, int32_t nRoom)
{
    int32_t nHeights = 0;
    for (const CRect& rect : stack.rects)
        nHeights += rect.Height();
    // Each pass takes one pixel from every gap above 5: 30, 5, 45, 10 become 29, 5, 44, 9 and the
    // sum falls from 90 to 87. From these starting gaps the floor is reached after 40 passes, with
    // the sum at 20, which ends the loop.
    for (;;) {
        bool bAllAtFloor = true;
        int32_t nGaps = 0;
        for (int32_t& gap : stack.gaps) {
            if (gap > 5)
                --gap;
            bAllAtFloor = bAllAtFloor && gap <= 5;
            nGaps += gap;
        }
        if (nGaps + nHeights <= nRoom)
            return true;
        if (bAllAtFloor)
            return false;
    }
}

bool CVYXScreenInstallFolder::ShrinkRectToShare(Stack& stack, int nIndex, int nPercent,
                                                int32_t nRoom)
{
    int32_t nOthers = 0;
    for (int text : {kTop, kLabel, kRequired, kAvailable}) {
        if (text != nIndex)
            nOthers += stack.rects[text].Height();
    }
    CRect& rect = stack.rects[nIndex];
    // A text already within its share is not touched and gives false. With nRoom 200 and the other
    // texts 48 high together, a top text of 300 stops at 152, where the sum is 200; its lower
    // limit would be 120.
    while (static_cast<double>(rect.Height()) / nRoom * 100.0 > nPercent) {
        --rect.bottom;
        if (rect.Height() + nOthers <= nRoom)
            return true;
    }
    return false;
}

void CVYXScreenInstallFolder::Restack(Stack& stack, CRect& button)
{
    // Ascending order matters, since each rectangle starts from the bottom of the one just moved.
    // A top text ending at 100 with a gap of 30 puts the label at 130.
    for (int i = kLabel; i <= kAvailable; ++i)
        stack.rects[i] =
            CScreenKindParts::MovedTo(stack.rects[i], stack.rects[i - 1].bottom + stack.gaps[i - 1]);
    button = CScreenKindParts::MovedTo(button, stack.rects[kEdit].top);
}
