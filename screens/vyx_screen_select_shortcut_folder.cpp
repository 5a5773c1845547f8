/*
 * Builds a screen for choosing a shortcut folder and stacks its five controls from top to bottom.
 * Reset creates the controls, and Layout refreshes their texts, measures each row into a Stack,
 * shrinks the stack if it is higher than the control area, and only then sets the rectangles. The
 * helpers work on plain row heights and gaps, and PlaceRow alone touches the controls' positions.
 * A failed measurement therefore ends the layout before any of the five has been moved.
 */
#include "screens/vyx_screen_select_shortcut_folder.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/fixed_screen_controls.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/stack_layout_shrink.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_static_text.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

RV_IMPLEMENT_SERIAL(CVYXScreenSelectShortcutFolder)

namespace {

constexpr const char* kShortcutFolderTopMessageID = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
constexpr const char* kLabelMessageID = "IDS_CTRL_STATICTEXT_LABEL_01";
constexpr const char* kFolderListMessageID = "IDS_CTRL_COMBOBOX_SHORTCUTFOLDERS";
constexpr const char* kPerUserMessageID = "IDS_CTRL_RADIOBTN_PERUSER";
constexpr const char* kAllUsersMessageID = "IDS_CTRL_RADIOBTN_ALLUSERS";
// The client system's SM_CYBORDER.
constexpr int64_t kListBorderHeight = 1;

// One control of the stack with its height and, for the radio buttons, its width.
struct Row {
    // Not owned; the screen's control list keeps it. It must be set before PlaceRow, which uses it
    // without a test.
    CVYXCtrlBase* control = nullptr;
    int64_t nHeight = 0;
    std::optional<int64_t> nWidth; // none: across the control area
    int64_t nTop = 0;
};

// The five rows in stacking order and the four gaps between them.
struct Stack {
    Row top, label, folders, perUser, allUsers;
    // gaps[i] lies below row i: 30 under the top text, 5 under the label, 45 under the folder list
    // and 5 between the radio buttons, 85 in all.
    std::array<int64_t, 4> gaps{30, 5, 45, 5};

    int64_t Heights() const
    {
        return top.nHeight + label.nHeight + folders.nHeight + perUser.nHeight + allUsers.nHeight;
    }
    int64_t Total() const { return std::accumulate(gaps.begin(), gaps.end(), Heights()); }
};

// A radio button's row: at least 10 high for its text plus 2, and as wide as it wants to be,
// at least 10 and at most the area's width.
bool MeasureRadio(CVYXScreenBase& screen, IScreenHost* parent, const CRect& area,
                  CVYXCtrlRadioButton& radio, Row& row)
{
    // A single bar stands for one line of text, so the button's own text does not affect its
    // height. A negative result means the measurement failed, and the row is left untouched.
    const int64_t h = CFixedScreenControls::TextHeight(radio.GetFont(&screen), area, "|");
    if (h < 0)
        return false;
    row.control = &radio;
    // A measured height of 13 gives 15, and one of 6 gives 12.
    row.nHeight = std::max<int64_t>(10, h) + 2;
    const int64_t ideal = radio.GetIdealSize(parent, &screen).cx;
    // The area's width is applied last and wins over the minimum: in an area 8 wide the button is
    // 8 wide, not 10.
    row.nWidth = std::min<int64_t>(std::max<int64_t>(10, ideal), area.Width());
    return true;
}

// Tried in turn until the stack fits the height available beside the folder list: the gaps, the
// top text down to 40 percent of it, the label down to 15 percent, both radio buttons down to 10
// percent, the lower radio button down to 10 percent. The sums the steps test are not alike --
// the first four count the folder list although the available height already leaves it out,
// the last does not, and the pair step wants the sum below the available height less one --
// and are kept so, so that existing screens keep the look they have always had.
void ShrinkStack(Stack& s, int64_t available)
{
    // These are references, so the tests below see each height as it is being cut. The folder
    // list's height is a plain copy because no step changes it.
    int64_t& hT = s.top.nHeight;
    int64_t& hL = s.label.nHeight;
    const int64_t hC = s.folders.nHeight;
    int64_t& hR1 = s.perUser.nHeight;
    int64_t& hR2 = s.allUsers.nHeight;
    // With an area of 200 and a list of 30, available is 170, and the gaps shrink until the whole
    // stack, list included, is at most 170.
    if (CStackLayoutShrink::ShrinkGaps(s.gaps, [&] { return s.Total() <= available; }))
        return;
    const auto allFit = [&] { return hT + hL + hC + hR1 + hR2 <= available; };
    // The || chain stops at the first step that reports a fit, so a later row is cut only when the
    // earlier cuts were not enough. With 170 available, the top text's limit of 40 percent is 68.
    if (CStackLayoutShrink::ShrinkToShare(hT, 40, available, allFit) ||
        CStackLayoutShrink::ShrinkToShare(hL, 15, available, allFit) ||
        CStackLayoutShrink::ShrinkPairToShare(
            hR1, hR2, 10, available, [&] { return hR1 + hR2 + hC + hL + hT < available - 1; }))
        return;
    // The result of this last step is not used; Layout stacks the rows with whatever heights
    // remain.
    CStackLayoutShrink::ShrinkToShare(hR2, 10, available,
                                      [&] { return hR2 + hR1 + hL + hT <= available; });
}

void Restack(Stack& s, int64_t areaTop)
{
    s.top.nTop = areaTop;
    Row* rows[] = {&s.top, &s.label, &s.folders, &s.perUser, &s.allUsers};
    // Each top builds on the row before it, so this must run after all shrinking and in stacking
    // order. With the area at 0, a top text of 40 and a gap of 30, the label starts at 70; a label
    // of 13 and a gap of 5 put the list at 88.
    for (size_t i = 1; i < std::size(rows); ++i)
        rows[i]->nTop = rows[i - 1]->nTop + rows[i - 1]->nHeight + s.gaps[i - 1];
}

void PlaceRow(const CRect& area, const Row& row)
{
    CRect rect = CFixedScreenControls::Across(area, row.nTop, row.nTop + row.nHeight);
    // MeasureRadio keeps the width within the area, so the right edge cannot pass the area's own.
    if (row.nWidth)
        rect.right = static_cast<int32_t>(int64_t{area.left} + *row.nWidth);
    row.control->SetRect(rect, {});
}

} // namespace

bool CVYXScreenSelectShortcutFolder::RegisterKind()
{
    return CScreenLoader::RegisterKind(kScreenSelectShortcutFolder, [](EScreenMadeFor madeFor) {
        return std::make_unique<CVYXScreenSelectShortcutFolder>(madeFor);
    });
}

CVYXScreenSelectShortcutFolder::CVYXScreenSelectShortcutFolder(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenSelectShortcutFolder::Reset();
}

void CVYXScreenSelectShortcutFolder::Serialize(CArchive& ar)
{
    // Calls the screen base directly, not the navigation base. The sequence of base data, version
    // and variable name is the stored form, so changing it would make existing data read wrongly.
    CVYXScreenBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_strNameVariable);
}

void CVYXScreenSelectShortcutFolder::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_nType = kScreenSelectShortcutFolder;
    // Set before the test below, so the variable name is restored even when no default controls
    // are made.
    m_strNameVariable = "%AppShortcutFolderName%";
    if (!WithDefaultParts())
        return;
    m_aControls.push_back(CFixedScreenControls::MakeStaticText(
        *this, kCtrlIDTopInstructions, kShortcutFolderTopMessageID, 1, false));
    m_aControls.push_back(
        CFixedScreenControls::MakeStaticText(*this, kLabelID, kLabelMessageID, 2, true));
    auto folders = std::make_unique<CVYXCtrlComboBox>();
    folders->SetID(kFolderListID);
    folders->SetVisible(true);
    folders->SetEnabled(true);
    folders->m_bShowShortcutFolders = true;
    folders->m_bPerUser = DefaultPerUser();
    folders->SetTabOrder(3);
    m_aControls.push_back(std::move(folders));
    m_aControls.push_back(CFixedScreenControls::MakeRadioButton(
        *this, kPerUserID, kPerUserMessageID, true, kPerUserID, kAllUsersID, 35));
    m_aControls.push_back(CFixedScreenControls::MakeRadioButton(
        *this, kAllUsersID, kAllUsersMessageID, false, kPerUserID, kAllUsersID, 40));
}

void CVYXScreenSelectShortcutFolder::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, kShortcutFolderTopMessageID,
                   "The shortcut icons will be created in the folder indicated below. If you "
                   "don't want to use the default folder, you can either type a new name, or "
                   "select an existing folder from the list.");
    SetMessageText(messages, kLabelMessageID, "Shortcut Folder:");
    SetMessageText(messages, kPerUserMessageID, "Install shortcuts for current user only");
    SetMessageText(messages, kAllUsersMessageID, "Make shortcuts available to all users");
    SetMessageText(messages, kFolderListMessageID, "%AppShortcutFolderName%");
}

void CVYXScreenSelectShortcutFolder::Layout(IScreenHost* parent, bool bDesignMode,
                                            const CRect& rcScreen, int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return;
    auto* top = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kCtrlIDTopInstructions);
    if (top)
        top->SetMnemonic(false);
    auto* label = CFixedScreenControls::Find<CVYXCtrlStaticText>(*this, kLabelID);
    auto* folders = CFixedScreenControls::Find<CVYXCtrlComboBox>(*this, kFolderListID);
    if (!top || !label || !folders)
        return;
    // Handed over at each layout, so that a name changed since Reset, for example by LoadKindXML,
    // reaches the combo box.
    folders->m_strVariable = m_strNameVariable;
    folders->m_bShowShortcutFolders = true;
    folders->m_bPerUser = DefaultPerUser();
    folders->SetText(CFixedScreenControls::Text(*this, kFolderListMessageID));
    auto* perUser = CFixedScreenControls::Find<CVYXCtrlRadioButton>(*this, kPerUserID);
    auto* allUsers = CFixedScreenControls::Find<CVYXCtrlRadioButton>(*this, kAllUsersID);
    // The folder list is already set up at this point, but without both radio buttons nothing is
    // placed.
    if (!perUser || !allUsers)
        return;
    top->SetText(CFixedScreenControls::Text(*this, kShortcutFolderTopMessageID));
    label->SetText(CFixedScreenControls::Text(*this, kLabelMessageID));
    perUser->SetText(CFixedScreenControls::Text(*this, kPerUserMessageID));
    allUsers->SetText(CFixedScreenControls::Text(*this, kAllUsersMessageID));

    const CRect area = m_rcControlArea;
    Stack s;
    s.top.control = top;
    s.top.nHeight = CFixedScreenControls::TextHeight(top->GetFont(this), area, top->GetText());
    s.label.control = label;
    s.label.nHeight =
        CFixedScreenControls::TextHeight(label->GetFont(this), area, label->GetText());
    const int64_t hList = CFixedScreenControls::TextHeight(folders->GetFont(this), area, "||");
    s.folders.control = folders;
    // A measured height of 13 gives 13 + 2 + 8 = 23.
    s.folders.nHeight = hList + 2 * kListBorderHeight + 8;
    // The list is tested through hList because its row height has 10 added, which would turn a
    // small negative result into a positive height.
    if (s.top.nHeight < 0 || s.label.nHeight < 0 || hList < 0 ||
        !MeasureRadio(*this, parent, area, *perUser, s.perUser) ||
        !MeasureRadio(*this, parent, area, *allUsers, s.allUsers))
        return;
    // Widened before subtracting, so that the difference of two 32-bit coordinates cannot
    // overflow.
    const int64_t areaHeight = int64_t{area.bottom} - area.top;
    // Heights of 40, 13, 23, 15 and 15 plus the gaps of 85 make 191. An area of 191 or more keeps
    // them all; one of 180 leaves 157 available after the list and goes on to shrinking.
    if (s.Total() > areaHeight) {
        const int64_t available = areaHeight - s.folders.nHeight;
        if (available <= 0) {
            // The folder list alone fills the area; the rest collapses at its edges.
            s.top.nHeight = s.label.nHeight = s.perUser.nHeight = s.allUsers.nHeight = 0;
            // These tops are final. Restack is skipped on this path because it would add the gaps
            // again and push the list down.
            s.top.nTop = s.label.nTop = area.top;
            s.perUser.nTop = s.allUsers.nTop = area.bottom;
            s.folders.nTop = area.top;
            s.folders.nHeight = areaHeight;
            for (const Row* row : {&s.top, &s.label, &s.folders, &s.perUser, &s.allUsers})
                PlaceRow(area, *row);
            return;
        }
        ShrinkStack(s, available);
    }
    Restack(s, area.top);
    for (const Row* row : {&s.top, &s.label, &s.folders, &s.perUser, &s.allUsers})
        PlaceRow(area, *row);
}

bool CVYXScreenSelectShortcutFolder::LoadKindXML(CXmlDocument& doc)
{
    // The outcome of the read does not affect the result, which is true in either case. The
    // element name must match the one in SaveKindXML.
    XMLReadString(doc, "NameVariable", m_strNameVariable);
    return true;
}

bool CVYXScreenSelectShortcutFolder::SaveKindXML(CXmlDocument& doc) const
{
    XMLWriteString(doc, "NameVariable", m_strNameVariable);
    return true;
}
